#include "run_study.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <limits>
#include <optional>
#include <thread>
#include <variant>
#include <vector>

#include "parallel/parallel_rows.h"
#include "path_identity.h"
#include "platform/atomic_write.h"
#include "platform/picture_file.h"
#include "platform/temp_files.h"
#include "stop_signals.h"
#include "study/picture_study.h"
#include "study/study_csv.h"
#include "study/study_plan.h"
#include "study/study_runner.h"
#include "study/study_summary.h"
#include "study_progress.h"

namespace zub::cli {
namespace {

std::uint64_t clockSeed() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

std::string csvFailure(const std::filesystem::path& file, const WriteError& error) {
  return "No se pudo escribir el estudio \"" + file.string() + "\": " + std::string(writeFailureReason(error.failure)) +
         ".";
}

study::StudyPlan planOf(const Options& o, std::uint64_t seed) {
  study::StudyPlan plan;
  plan.pictures = o.pictures.size();
  plan.fixed = {o.umbral, o.iteraciones, o.ws, o.poblacion};
  plan.sweeps = o.sweeps;
  plan.repetitions = o.repetitions;
  plan.firstSeed = seed;
  return plan;
}

std::filesystem::path csvFolder(const Options& o) {
  const auto folder = o.study->parent_path();
  return folder.empty() ? "." : folder;
}

// The passes over the stage pictures gain nothing from more threads than
// cores, whatever --hilos asks of the restoration (as for a single run).
unsigned poolThreads(unsigned threads) {
  return std::clamp(std::thread::hardware_concurrency(), 1u, std::max(1u, threads));
}

class Study {
 public:
  explicit Study(const Options& options) : options_(options) {}

  int run();

 private:
  // What the study says of its end; its exit status.
  int ended(const study::StudyEnd& end, std::uint64_t runs);

  const Options& options_;
  std::vector<std::string> names_;  // the pictures as the user named them
  StudyProgress progress_{stderr, ::isatty(STDERR_FILENO) == 1};
  std::optional<WriteError> csvFailure_;
};

int Study::ended(const study::StudyEnd& end, std::uint64_t runs) {
  progress_.end();
  switch (end.kind) {
    case study::StudyEnd::Kind::Finished: return 0;
    case study::StudyEnd::Kind::Stopped:
      if (csvFailure_) {
        std::cerr << csvFailure(*options_.study, *csvFailure_) << '\n';
        return 1;
      }
      std::cerr << "Estudio detenido: " << options_.study->string() << " guarda " << end.finished << " de " << runs
                << " restauraciones.\n";
      return stoppedExitStatus(stopSignal());
    case study::StudyEnd::Kind::PictureFailed:
      if (end.opening)
        std::cerr << "No se puede abrir la imagen \"" << names_[end.picture] << "\": " << end.failure.reason << '\n';
      else
        std::cerr << "Las etapas de la imagen \"" << names_[end.picture] << "\" fallaron: " << end.failure.reason
                  << '\n';
      return 1;
    case study::StudyEnd::Kind::RunFailed:
      std::cerr << "La restauración " << end.index + 1 << " del estudio (imagen \"" << names_[end.picture]
                << "\") falló: " << end.failure.reason << '\n';
      return 1;
  }
  return 1;
}

int Study::run() {
  const std::uint64_t seed = options_.seed.value_or(clockSeed());
  if (options_.repetitions - 1 > std::numeric_limits<std::uint64_t>::max() - seed) {
    std::cerr << "La semilla " << seed << " no deja sitio a " << options_.repetitions
              << " repeticiones: la última pasaría de 18446744073709551615.\n";
    return 2;
  }
  for (const auto& picture : options_.pictures)
    if (sameFile(*options_.study, picture)) {
      std::cerr << "El estudio \"" << options_.study->string() << "\" es una de las imágenes; indique otro fichero.\n";
      return 2;
    }
  const study::StudyPlan plan = planOf(options_, seed);
  const std::uint64_t total = *study::runCountOf(plan);
  const study::RunSlice slice = study::sliceOf(total, options_.part, options_.parts);
  const std::uint64_t runs = slice.last - slice.first;

  // Each run's rows are written while the next run restores; the file still
  // only ever holds whole rows, and the end waits for the last write.
  study::StudyCsv csv(*options_.study, study::StudyCsv::Writing::Behind);
  // What a study killed without a chance to tidy up left beside its CSV.
  removeStaleTempFiles(csvFolder(options_));
  if (const auto failure = csv.start()) {
    std::cerr << csvFailure(csv.file(), *failure) << '\n';
    return 1;
  }
  if (!options_.seed && !options_.quiet) std::cerr << "Semilla: " << seed << '\n';

  const unsigned threads = options_.threads ? options_.threads : std::max(1u, std::thread::hardware_concurrency());
  ParallelRows pool(poolThreads(threads));
  std::uint64_t finished = 0;
  study::StudyResources resources;
  resources.pool = &pool;
  resources.threads = threads;
  resources.stopRequested = [] { return stopSignal() != 0; };
  if (!options_.quiet) resources.progress = [&](double share) { progress_.update(finished, share); };

  for (const auto& picture : options_.pictures) names_.push_back(picture.string());
  const auto open = [&](std::uint64_t picture) -> std::variant<Picture, Failure> {
    LoadResult loaded = loadPictureFile(options_.pictures[picture], &pool);
    if (!loaded) return Failure{FailureKind::LoadFailed, loaded.error.message};
    return std::move(*loaded.picture);
  };
  study::StudyTally tally;
  // Only the part that holds a picture's first run writes its references, so
  // the parts' rows, one after the other, are the whole study's.
  const auto write = [&](const study::FinishedRun& run) {
    const std::string& name = names_[run.planned.picture];
    std::string rows;
    if (run.firstOfPicture) {
      rows = study::referenceRows(name, run.summary);
      tally.addReferences(run.planned.picture, run.summary);
    }
    rows += study::runRow(name, run.summary);
    if ((csvFailure_ = csv.add(rows))) return false;
    tally.addRun(run.planned.picture, run.planned.combination, run.summary);
    ++finished;
    if (!options_.quiet) progress_.update(finished, 0);
    return true;
  };
  if (!options_.quiet) progress_.start(runs);
  if (!options_.quiet && runs > 0) progress_.update(0, 0);
  const study::StudyEnd end = study::runStudy(plan, slice, open, resources, write);
  if (!csvFailure_) csvFailure_ = csv.finish();
  // A write that failed behind the runs ends the study as one that failed as
  // it was asked for would have.
  study::StudyEnd told = end;
  if (csvFailure_) told.kind = study::StudyEnd::Kind::Stopped;
  if (const int status = ended(told, runs); status != 0) return status;
  if (!options_.quiet) {
    if (runs == 0)
      std::cout << "Esta parte del estudio no tiene restauraciones.\n";
    else
      std::cout << tally.table(names_);
  }
  return 0;
}

}  // namespace

// Every write has ended by now, each having renamed or removed its temporary
// file; what is still there of this process's own was never put in place.
int runStudy(const Options& options) {
  const int status = Study(options).run();
  removeOwnTempFiles(csvFolder(options));
  return status;
}

}  // namespace zub::cli
