/*
 * Holds the Spanish texts of the study window as constants, which the window turns into QString
 * from UTF-8 and the request check joins into its messages. Texts with %1, %2 or %3 are templates
 * for QString::arg, so a reworded text must keep its markers.
 */
#pragma once
// Every text the parameter study window shows, in one place.
namespace zub::shell::texts {

inline constexpr const char* studyTitle = "Estudio de parámetros";
inline constexpr const char* studyChoiceGroup = "Estudio";
inline constexpr const char* studyParameterLabel = "Parámetro:";
// In the order of study::allStudyParameters: the combo box's index picks both the name here and
// the parameter there.
inline constexpr const char* studyParameterNames[4] = {"Umbral", "Núm. iteraciones", "Ws", "Población"};
inline constexpr const char* studyRangeChoice = "Intervalo";
inline constexpr const char* studyListChoice = "Lista";
inline constexpr const char* studyFromLabel = "Desde:";
inline constexpr const char* studyToLabel = "Hasta:";
inline constexpr const char* studyStepLabel = "Paso:";
inline constexpr const char* studyListLabel = "Valores (separados por ;):";
inline constexpr const char* studyRepetitionsLabel = "Repeticiones:";
inline constexpr const char* studySeedLabel = "Primera semilla:";
inline constexpr const char* studyClockSeed = "Del reloj";
inline constexpr const char* studyFixedPrefix = "Los demás parámetros: ";
inline constexpr const char* studyRunButton = "Ejecutar estudio";
inline constexpr const char* studyCancelButton = "Cancelar";
inline constexpr const char* studySaveCsvButton = "Guardar CSV…";
inline constexpr const char* studySaveChartButton = "Guardar gráfica…";
inline constexpr const char* studyCloseButton = "Cerrar";

// The checks of the fields, "Desde: " and the rule.
inline constexpr const char* studyFromPrefix = "Desde: ";
inline constexpr const char* studyToPrefix = "Hasta: ";
inline constexpr const char* studyStepRule = "El paso debe ser un número mayor que 0.";
inline constexpr const char* studyToBelowFrom = "Hasta no puede ser menor que desde.";
inline constexpr const char* studyListEmpty = "Escriba al menos un valor.";
// Followed by the value, the middle text, the rule and a full stop; for abc the message begins: El
// valor "abc" no es válido.
inline constexpr const char* studyListValuePrefix = "El valor \"";
inline constexpr const char* studyListValueMiddle = "\" no es válido: ";
// The limits repeat those tested in checkRequest(); change both together.
inline constexpr const char* studyRepetitionsRule = "Las repeticiones deben ser un número entero entre 1 y 1000.";
inline constexpr const char* studySeedRule = "La semilla debe ser un número entero mayor o igual que 0.";
inline constexpr const char* studyRunsPrefix = "Ejecuciones: ";

// Progress.
inline constexpr const char* studyWaiting = "Elija el parámetro y sus valores, y pulse «Ejecutar estudio».";
// %1 is the run in progress counted from 1, %2 the number of runs, and %3 the time left as
// timeText() writes it.
inline constexpr const char* studyRunning = "Ejecución %1 de %2; quedan %3";
// Shown at the start, when no share of the study is done yet to estimate from.
inline constexpr const char* studyRunningNoEstimate = "Ejecución %1 de %2";
inline constexpr const char* studyFinished = "Estudio terminado: %1 ejecuciones en %2.";
// %1 is the runs finished and %2 the runs planned; used both when the user cancels and when the
// runner reports a stop.
inline constexpr const char* studyStopped = "Estudio cancelado: %1 de %2 ejecuciones terminadas.";
inline constexpr const char* studyFailedPrefix = "El estudio se ha detenido: ";
inline constexpr const char* studyMinutes = "%1 min %2 s";
// The seconds arrive as text with one decimal in the shown locale, while the form with minutes
// takes whole numbers.
inline constexpr const char* studySeconds = "%1 s";

// The chart.
inline constexpr const char* studyChartTitle = "PSNR frente al parámetro";
inline constexpr const char* studyAxisPsnr = "PSNR (dB)";
inline constexpr const char* studyRestoredSeries = "Genético";
inline constexpr const char* studyUnsmoothedSeries = "Genético sin suavizar";
// As many names as StudyPoints keeps references.
inline constexpr const char* studyReferenceNames[5] = {"Expandida gris", "Zoom promedio", "Zoom bilineal",
                                                       "Bicúbica", "Lanczos"};

// The table.
inline constexpr const char* studyColumnValue = "Valor";
inline constexpr const char* studyColumnRuns = "Ejecuciones";
inline constexpr const char* studyColumnPsnr = "PSNR (dB)";
inline constexpr const char* studyColumnPsnrUnsmoothed = "PSNR sin suavizar (dB)";
inline constexpr const char* studyColumnSsim = "SSIM";
inline constexpr const char* studyNoValue = "—";

// Saving.
inline constexpr const char* studySaveCsvTitle = "Guardar el estudio";
inline constexpr const char* studySaveCsvName = "estudio.csv";
inline constexpr const char* studySaveCsvFilter = "Valores separados por comas (*.csv)|*.csv";
inline constexpr const char* studySaveChartTitle = "Guardar la gráfica del estudio";
inline constexpr const char* studySaveChartName = "estudio.png";
// The ending of the chosen name decides the format: saveChart() writes SVG for .svg and PNG
// otherwise.
inline constexpr const char* studySaveChartFilter = "Imagen PNG (*.png)|*.png|Dibujo SVG (*.svg)|*.svg";
inline constexpr const char* studySaveFailedPrefix = "No se ha podido guardar ";
inline constexpr const char* studySaveFailedTitle = "Guardar";

}  // namespace zub::shell::texts
