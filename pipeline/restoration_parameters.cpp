#include "restoration_parameters.h"

#include <string>

#include "parameter_port.h"
#include "parameter_texts.h"
#include "parameters.h"
#include "transforms/failure.h"

namespace zub {
namespace {

// The four fields as the restoration found them, and the reader of their
// numbers.
class KeptFields final : public ParameterPort {
 public:
  KeptFields(const RestorationTexts& texts, const NumberReader& read) : texts_(texts), read_(read) {}

  std::string parameterText(ParameterField field) override {
    switch (field) {
      case ParameterField::Umbral: return texts_.umbral;
      case ParameterField::Iter: return texts_.iteraciones;
      case ParameterField::WS: return texts_.ws;
      case ParameterField::Poblacion: return texts_.poblacion;
    }
    return {};
  }
  std::optional<double> parseNumber(std::string_view text) override { return read_(text); }

 private:
  const RestorationTexts& texts_;
  const NumberReader& read_;
};

}  // namespace

// Converted iterations, Ws, Umbral, then the population, as the restoration
// step does: the first text that fails is the one its run would name.
RestorationParameters readRestorationParameters(const RestorationTexts& texts, const NumberReader& read) {
  KeptFields fields(texts, read);
  RestorationParameters p;
  p.iterations = toInt16Parameter(fields, texts.iteraciones, "Núm. iteraciones");
  p.ws = toSingleParameter(fields, texts.ws, "Ws");
  p.umbral = toSingleParameter(fields, texts.umbral, "Umbral");
  p.population = toInt16Parameter(fields, texts.poblacion, "Población");
  if (p.population < parameters::minimumRunPopulation)
    failOutOfRange("la población es de " + std::to_string(p.population) + "; hacen falta al menos " +
                   std::to_string(parameters::minimumRunPopulation) + " para las tres semillas");
  return p;
}

}  // namespace zub
