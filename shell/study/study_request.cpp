/*
 * Turns the typed text of the study window into a plan or into messages. The fields are normalised
 * and checked one by one, while the same values are put together as a sweep in the command line's
 * syntax; that text is parsed only when no field has a message. The parsed sweep, the fixed texts,
 * the repetitions and the seed then form the plan, which is handed over only if its runs can be
 * counted.
 */
#include "study_request.h"

#include <charconv>

#include "pipeline/number_text.h"
#include "study_texts.h"

namespace zub::shell {
namespace {

std::string trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::optional<std::uint64_t> wholeNumber(const std::string& text) {
  const std::string t = trimmed(text);
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
  // from_chars stops at the first character that is no digit, so "12a" fails the test of the end;
  // a sign is refused as well, and a number past 64 bits gives an error.
  if (t.empty() || error != std::errc() || end != t.data() + t.size()) return std::nullopt;
  return value;
}

// Each end of a range must be a value the parameter accepts.
std::string endRefusal(study::StudyParameter parameter, const char* prefix, const std::string& text) {
  const std::string rule = study::parameterRefusal(parameter, text);
  return rule.empty() ? std::string() : prefix + rule + ".";
}

}  // namespace

std::string withDecimalPoint(std::string text) {
  text = trimmed(text);
  for (char& ch : text)
    if (ch == ',') ch = '.';
  return text;
}

RequestCheck checkRequest(const StudyRequest& request) {
  RequestCheck check;
  std::string sweepText = std::string(study::parameterName(request.parameter)) + "=";
  if (request.list) {
    std::string joined;
    std::size_t start = 0;
    for (;;) {
      const std::size_t end = request.values.find(';', start);
      // With no further ';' the length is npos, which takes the rest of the text.
      const std::string value = withDecimalPoint(request.values.substr(start, end == std::string::npos ? end : end - start));
      if (!value.empty()) {
        // Only the first refused value gets the message, though the loop goes on to the end of the
        // list.
        if (const std::string rule = study::parameterRefusal(request.parameter, value);
            !rule.empty() && check.values.empty())
          check.values = texts::studyListValuePrefix + value + texts::studyListValueMiddle + rule + ".";
        // The sweep separates its values by commas, which is why decimal commas had to become
        // points first. Blank entries are skipped: "1,5; ;2" becomes "1.5,2".
        joined += (joined.empty() ? "" : ",") + value;
      }
      if (end == std::string::npos) break;
      start = end + 1;
    }
    if (joined.empty()) check.values = texts::studyListEmpty;
    sweepText += joined;
  } else {
    const std::string from = withDecimalPoint(request.from), to = withDecimalPoint(request.to),
                      step = withDecimalPoint(request.step);
    check.from = endRefusal(request.parameter, texts::studyFromPrefix, from);
    check.to = endRefusal(request.parameter, texts::studyToPrefix, to);
    const auto stepValue = parseDecimalNumber(step, '.');
    if (!stepValue || !(*stepValue > 0)) check.step = texts::studyStepRule;
    // The ends are compared only when both pass, so this message can't replace one about the value
    // itself.
    if (check.from.empty() && check.to.empty()) {
      const auto low = parseDecimalNumber(from, '.'), high = parseDecimalNumber(to, '.');
      if (low && high && *high < *low) check.to = texts::studyToBelowFrom;
    }
    sweepText += from + ":" + to + ":" + step;
  }
  const auto repetitions = wholeNumber(request.repetitions);
  if (!repetitions || *repetitions < 1 || *repetitions > 1000) check.repetitions = texts::studyRepetitionsRule;
  std::optional<std::uint64_t> seed;
  if (trimmed(request.firstSeed).empty()) {
    check.seedFromClock = true;
    seed = 0;
  } else if (!(seed = wholeNumber(request.firstSeed))) {
    check.firstSeed = texts::studySeedRule;
  }
  for (const std::string* message : {&check.from, &check.to, &check.step, &check.values, &check.repetitions,
                                     &check.firstSeed})
    if (!message->empty()) return check;

  const study::SweepParse parsed = study::parseSweep(sweepText);
  if (!parsed.sweep) {
    check.sweep = parsed.error;
    return check;
  }
  study::StudyPlan plan;
  plan.fixed = request.fixed;
  plan.sweeps = {*parsed.sweep};
  plan.repetitions = *repetitions;
  plan.firstSeed = *seed;
  const auto runs = study::runCountOf(plan);
  if (!runs) {
    check.sweep = study::tooManyRunsText(study::runCountSaturated(plan));
    return check;
  }
  check.runs = *runs;
  check.plan = std::move(plan);
  return check;
}

}  // namespace zub::shell
