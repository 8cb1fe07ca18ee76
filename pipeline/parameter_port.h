#pragma once
// What the operations need of the window's four parameter fields: their texts,
// numbers read as the window's user writes them, and the fields unlocked and
// focused once the gray step has made a restoration possible.
#include <optional>
#include <string>
#include <string_view>

namespace zub {

enum class ParameterField { Umbral, Iter, WS, Poblacion };

class ParameterPort {
 public:
  virtual ~ParameterPort() = default;

  virtual std::string parameterText(ParameterField field) = 0;
  // A parameter text read as a number in the user's locale; nullopt when it is
  // not one.
  virtual std::optional<double> parseNumber(std::string_view text) = 0;
  virtual void enableParameter(ParameterField field) { (void)field; }
  virtual void focusParameter(ParameterField field) { (void)field; }
};

}  // namespace zub
