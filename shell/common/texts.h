/*
 * Holds compile-time constants that are used in three forms. Some are shown whole; some are
 * pieces, such as a prefix ending in a space or a format with %1 places; the file filters are
 * "description|patterns" pairs that qtFileFilter rewrites for Qt. Several texts state facts that
 * live elsewhere, such as limits, step numbers and menu digits, and nothing here ties them to the
 * code that applies them, so both have to change together.
 */
#pragma once
// Every text the window shows, in one place. The pipeline's own texts (the
// program's title among them) are in pipeline/texts.h.
namespace zub::shell::texts {

// --- Frames and fields --------------------------------------------------------
inline constexpr const char* frame1Caption = "IMAGEN ORIGINAL";
inline constexpr const char* frame2Caption = "ALGORITMO GENÉTICO";
inline constexpr const char* frame3Caption = "IMAGEN DEGRADADA";
inline constexpr const char* frame4Caption = "EXPANDIDA GRIS";
inline constexpr const char* frame5Caption = "Datos para Algoritmo Genético";

inline constexpr const char* labelUmbral = "Umbral";
inline constexpr const char* labelIter = "Núm. iteraciones";
inline constexpr const char* labelWS = "Ws";
// Accented letters take more than one byte in UTF-8: this word has 9 letters but 10 bytes, so a
// length taken from the raw pointer is not a count of characters.
inline constexpr const char* labelPoblacion = "Población";
inline constexpr const char* command1Tooltip = "Validación de datos de algoritmo genético";

// The line break is part of the text, so the caption takes two lines whatever the width of its
// control.
inline constexpr const char* text1Caption = "Ejecución\npaso a paso";
// Two lines that fit the box's width.
inline constexpr const char* text3Credits = "Equipo de desarrollo\nRestauración de imágenes";

// --- Toolbar --------------------------------------------------------------------
inline constexpr const char* tipOpen = "Abrir imagen";
inline constexpr const char* tipSave = "Guardar imagen resultante del algoritmo genético";
inline constexpr const char* tipPaint = "Paint";
inline constexpr const char* tipConfig = "Configuración de parámetros del algoritmo genético";
inline constexpr const char* tipContract = "Contraer imagen original";
inline constexpr const char* tipExpand = "Expandir imagen contraida";
inline constexpr const char* tipGray = "Pasar imagen a escala de grises";
inline constexpr const char* tipRun = "Ejecutar Algoritmo Genético";

// --- Menus ------------------------------------------------------------------------
inline constexpr const char* menuArchivo = "Archivo";
inline constexpr const char* menuNuevo = "Nuevo";
inline constexpr const char* menuAbrir = "Abrir";
inline constexpr const char* menuGuardar = "Guardar Como..";
inline constexpr const char* menuCerrar = "Cerrar";
inline constexpr const char* menuConfig = "Configuración";
inline constexpr const char* menuAyuda = "Ayuda";
inline constexpr const char* menuExplicacion = "Con explicación";
inline constexpr const char* menuNoExplicacion = "Sin explicación";
inline constexpr const char* menuComoFunciona = "Cómo funciona el algoritmo";
// Has a space before the dots that aboutCaption lacks, so a search for one does not find the
// other.
inline constexpr const char* menuAcerca = "Acerca de ...";
inline constexpr const char* menuVer = "Ver";
// The ellipsis here and in the next two entries is a single character, not three dots as in
// menuAcerca.
inline constexpr const char* menuComparar = "Comparar etapas…";
inline constexpr const char* menuEstudio = "Estudio de parámetros…";
inline constexpr const char* menuResultados = "Resultados…";

// --- Workflow messages ------------------------------------------------------------
inline constexpr const char* openFirst = "Debería abrir antes una imagen";
inline constexpr const char* openFirstTitle = "Acción incorrecta";
inline constexpr const char* validateFirst = "Primero debe validar los datos. Pulse el boton.....";
inline constexpr const char* validateFirstTitle = "Datos no validados";
// Almost the same words as openFirst and grayNoPicture, but each has a title of its own; rewording
// one leaves the others as they are.
inline constexpr const char* noPicture2 = "Debe antes abrir una imagen";
inline constexpr const char* noPicture2Title = "Error Apertura";
inline constexpr const char* grayNoPicture = "Debería antes abrir una imagen";
inline constexpr const char* grayNoPictureTitle = "Error al pasar a grises";
inline constexpr const char* runNoGray = "Debería antes abrir una imagen a escala de grises";
inline constexpr const char* runNoGrayTitle = "Error en algoritmo genético";
// A missing value has its own message, apart from badUmbral, which is about a value outside 0 to
// 2.
inline constexpr const char* runNoUmbral = "Debe introducir un umbral";
inline constexpr const char* runNoUmbralTitle = "No introdujo umbral";
inline constexpr const char* runNoIter = "Debe introducir un número de iteraciones";
inline constexpr const char* runNoIterTitle = "No introdujo Numero de iteraciones";
// Ends in a space so that a folder's name can follow directly; without it the two would run
// together.
inline constexpr const char* workFolderFailedPrefix = "No se pudo crear la carpeta de trabajo ";
inline constexpr const char* workFolderFailedTitle = "Error al contraer";

// --- Stopping a restoration ---------------------------------------------------------
inline constexpr const char* cancelCaption = "Cancelar";
inline constexpr const char* restorationCancelled = "Restauración cancelada";

// --- Validation messages ----------------------------------------------------------
inline constexpr const char* badUmbral =
    "El umbral no tiene un valor correcto. Debe ser un número entre 0 y 2";
inline constexpr const char* badUmbralTitle = "Umbral incorrecto";
// Words the lower limit only; hugeIter below words the whole range, so the 1 stands in both texts.
inline constexpr const char* badIter = "El número de iteraciones no puede ser menor que 1";
inline constexpr const char* badIterTitle = "Iteraciones incorrectas";
// The limits 0 and 2 are written out in the words, as in badUmbral. A change to the accepted range
// has to be repeated here by hand.
inline constexpr const char* badWS = "El valor del peso Ws no es correcto. Debe ser un número entre 0 y 2";
inline constexpr const char* badWSTitle = "Peso incorrecto";
// Names no minimum; the figure 4 appears only in hugePoblacion.
inline constexpr const char* smallPoblacion = "El tamaño de la población es demasiado pequeño";
inline constexpr const char* smallPoblacionTitle = "Tamaño población";
// Numbers the fields' types cannot hold, on either side.
inline constexpr const char* hugeUmbral =
    "El umbral está fuera del rango de un número real de precisión simple";
// A typed 0 fits the field's type and is merely too small, which badIter says; 40000 is above
// 32767 and cannot be held at all, which is this case.
inline constexpr const char* hugeIter =
    "El número de iteraciones está fuera del rango admitido. Debe estar entre 1 y 32767";
// A typed 1e39 is a valid double but exceeds single precision, whose largest value is about
// 3.4e38. Even 1e400 counts as a number: parseNumber answers an infinity for it, not nullopt, so
// it can be told apart from text that is no number.
inline constexpr const char* hugeWS =
    "El valor del peso Ws está fuera del rango de un número real de precisión simple";
inline constexpr const char* hugePoblacion =
    "El tamaño de la población está fuera del rango admitido. Debe estar entre 4 y 32767";

// --- Open and save ------------------------------------------------------------------
inline constexpr const char* openTitle = "Abrir imagen";
// The bar separates description from patterns and the semicolons separate the patterns.
// qtFileFilter turns this into "Ficheros de imagenes (*.jpg *.bmp *.img *.gif)".
inline constexpr const char* openFilter = "Ficheros de imagenes|*.jpg;*.bmp;*.img;*.gif";
// The trailing space separates the words from the file's name that completes the sentence.
inline constexpr const char* openFailedPrefix = "No se pudo abrir la imagen ";
inline constexpr const char* openFailedTitle = "Error al abrir imagen";
inline constexpr const char* saveTitle = "Guardar imagen";
// The list in parentheses must name the same patterns as the part after the bar, in any order.
// Then withoutOwnPatterns drops it and the result reads the same as for openFilter. If a pattern
// is added on one side only, the lists differ, the description is kept whole and the user reads
// two lists.
inline constexpr const char* saveFilter =
    "Ficheros de imagenes(*.jpg,*.bmp,*.img,*.gif)|*.jpg;*.bmp;*.img;*.gif";
inline constexpr const char* saveNothing = "Debe realizar el proceso para poder guardar una imagen";
inline constexpr const char* saveNothingTitle = "Error al guardar imagen";
// Heads the question whose lines follow, joined with promptBreak. QtDialogs::input answers empty
// text when the box is cancelled, which is not the same as typing 0.
inline constexpr const char* promptHead = "Indique que imagen desea guardar:";
// The digit belongs to the text and is what the user types to choose, so renumbering a line
// changes the meaning of the answer.
inline constexpr const char* prompt0 = "0.- Salir sin guardar imagen";
inline constexpr const char* prompt1 = "1.- Imagen Original en escala de grises.";
inline constexpr const char* prompt2 = "2.- Imagen Expandida/Contraida.";
// Carries the same digit as prompt2, so the two are alternatives for one place in the list and not
// separate choices.
inline constexpr const char* prompt2Again = "2.- Imagen Expandida.";
inline constexpr const char* prompt3 = "3.- Imagen Expandida en escala de grises.";
inline constexpr const char* prompt4 = "4.- Imagen Restaurada mediante algoritmos genéticos.";
inline constexpr const char* promptBreak = "\r\r";  // shown as a line break and an empty line
inline constexpr const char* notGrayYet = "La imagen todavia no se ha pasado a escala de grises";
inline constexpr const char* noSuchPicture = "No existe la imagen que desea guardar";
// For an answer that matches none of the listed digits, whereas noSuchPicture is for a listed
// picture that does not exist.
inline constexpr const char* noSuchChoice = "La imagen introducida no coincide";
inline constexpr const char* choiceErrorTitle = "Error";
inline constexpr const char* saveFailedPrefix = "No se pudo guardar la imagen en ";
inline constexpr const char* saveFailedTitle = "Error al guardar imagen";

// --- Help -------------------------------------------------------------------------------
inline constexpr const char* help1 = " PASOS A SEGUIR:";
inline constexpr const char* help3 = "1.- Para empezar la ejecución hay que abrir una imagen.";
inline constexpr const char* help5 =
    "2.- Dar al botón de contraer para continuar. En este paso la imagen original quedará contraída";
inline constexpr const char* help7 =
    "3.- A continuación se expande la imagen contraída. Para ello pulsa el botón de expandir.";
// The compiler joins the two literals into one string. The space before the closing quote of the
// first is needed, or the last words would read "degris".
inline constexpr const char* help9 =
    "4.-Una vez expandida, se pasan a grises la imagen original y la expandida. Pulse el botón de "
    "gris.";
inline constexpr const char* help11 = "5.- Introduzca los valores de los parametros del algoritmo.";
// resultsHint sends the user to this step by its number, "paso 6". If a step is added or moved,
// that text has to follow.
inline constexpr const char* help13 = "6.- Ejecución del algoritmo genético. Pulsar el botón ejecutar.";
inline constexpr int helpFirstGap = 28;
inline constexpr int helpGap = 72;

// --- Paint, system information and About ------------------------------------------------
inline constexpr const char* paintFailed =
    "Usa el Paint de Windows 98. No puede ejecutarse en tu sistema operativo.";
inline constexpr const char* paintFailedTitle = "Error";
inline constexpr const char* sysInfoUnavailable =
    "La información del sistema no está disponible en este momento";
// The doubled backslash is one character in the string. The text starts with the separator, so it
// suits a folder path that does not end in one.
inline constexpr const char* sysInfoProgram = "\\MSINFO32.EXE";
inline constexpr const char* aboutCaption = "Acerca de...";
// The program's name: the whole title takes three lines at this size, one
// more than the label has room for.
inline constexpr const char* aboutTitle = "Zubgenético";
inline constexpr const char* aboutAuthors = "Autores:";
inline constexpr const char* aboutCredit1 = "Equipo de desarrollo";
inline constexpr const char* aboutCredit2 = "Grupo de imagen";
inline constexpr const char* aboutOK = "Aceptar";
// In a Qt button the ampersand is not drawn: it makes the next letter the shortcut, here Alt+I. A
// literal ampersand would have to be written twice.
inline constexpr const char* aboutSysInfo = "&Info. del sistema...";

// --- Results window ---------------------------------------------------------------------
inline constexpr const char* resultsTitle = "Resultados de la restauración";
// Refers to the restoration as step 6, the number that help13 gives it.
inline constexpr const char* resultsHint =
    "Todavía no hay resultados. Ejecute una restauración (paso 6) y aquí aparecerán las medidas "
    "de calidad, la convergencia del algoritmo, la semilla y los tiempos.";
inline constexpr const char* resultsQualityGroup = "Calidad frente a la imagen original en grises";
inline constexpr const char* resultsRunGroup = "Ejecución";
inline constexpr const char* resultsChartGroup = "Convergencia";
// psnrEqual uses this same abbreviation in its explanation, so the heading and that text should
// change together.
inline constexpr const char* columnMse = "ECM";
inline constexpr const char* columnPsnr = "PSNR (dB)";
inline constexpr const char* columnSsim = "SSIM";
// A gain in dB is a difference of two PSNR values: 31.5 dB against 30 dB for the duplication is a
// gain of 1.5.
inline constexpr const char* columnGain = "Ganancia sobre la duplicación (dB)";
// What counts as best depends on the column: the lowest value for ECM, which measures error, and
// the highest for PSNR and SSIM.
inline constexpr const char* bestOfColumn = "Mejor valor de la columna";
inline constexpr const char* candidateExpandedGray = "Expandida en grises";
inline constexpr const char* candidateZoomAveraged = "Zoom promedio";
inline constexpr const char* candidateZoomBilinear = "Zoom bilineal";
inline constexpr const char* candidateBicubic = "Bicúbica (OpenCV)";
inline constexpr const char* candidateLanczos = "Lanczos (OpenCV)";
inline constexpr const char* candidateRestoredUnsmoothed = "Genético sin suavizar";
inline constexpr const char* candidateRestored = "Algoritmo genético";
inline constexpr const char* infinity = "∞";
// The same dash as notRun, kept as a constant of its own: changing the mark for a missing measure
// leaves the one for a missing time as it is.
inline constexpr const char* notMeasured = "—";
// Both sides count: an area of 10 × 400 pixels is too small, however long it is, because no 11 ×
// 11 square fits in it.
inline constexpr const char* ssimTooSmall = "El SSIM necesita un área de al menos 11 × 11 píxeles";
// PSNR divides by the ECM inside a logarithm, so two equal pictures have no finite value; this
// says why the figure is infinite.
inline constexpr const char* psnrEqual = "Las imágenes son iguales: el ECM es 0";
inline constexpr const char* labelPicture = "Imagen:";
inline constexpr const char* labelSeed = "Semilla:";
inline constexpr const char* labelRepeat = "Repetir:";
// Promises an identical file, byte for byte. That holds only while the command carries everything
// that affects the result, the seed included.
inline constexpr const char* repeatTooltip =
    "Esta orden repite la restauración con zubgenetico-cli: deja el mismo genetico.bmp, byte a byte";
inline constexpr const char* copyButton = "Copiar";
inline constexpr const char* labelThreads = "Hilos:";
inline constexpr const char* labelArea = "Área restaurada:";
// %1 is the number of columns and %2 the number of rows, as QString::arg fills them: 160 and 120
// give "160 columnas × 120 filas".
inline constexpr const char* areaFormat = "Se mide la rejilla de bloques: %1 columnas × %2 filas";
// Begins with a space because it continues the sentence of areaFormat. It is the singular form,
// for exactly one column left out, and has a single place: the picture's width.
inline constexpr const char* areaOneLeftOut = " (la imagen tiene %1; la última columna no se restaura)";
// %1 is the picture's width and %2 the columns left out. A picture 163 wide with a grid of 160
// reads "la imagen tiene 163; las 3 últimas columnas no se restauran".
inline constexpr const char* areaLeftOut = " (la imagen tiene %1; las %2 últimas columnas no se restauran)";
inline constexpr const char* labelParameters = "Parámetros:";
// The order of the four places is fixed by the words before them. Swapped arguments would still
// compile and show a value under the wrong name.
inline constexpr const char* parametersFormat = "Umbral %1 · Núm. iteraciones %2 · Ws %3 · Población %4";
inline constexpr const char* labelTimes = "Tiempos:";
// The format carries no units, so each of the five places takes a text that already has its own,
// as from seconds or milliseconds, or the notRun dash: "apertura 12 ms · contracción —".
inline constexpr const char* timesFormat =
    "apertura %1 · contracción %2 · expansión %3 · grises %4 · restauración %5";
inline constexpr const char* seconds = "%1 s";
inline constexpr const char* milliseconds = "%1 ms";
inline constexpr const char* notRun = "—";
// Here a falling curve is progress, while in qualityChartTitle a rising one is; the words in
// parentheses tell the reader which way to look.
inline constexpr const char* chartTitle = "Aptitud por bloque en cada generación (menor es mejor)";
inline constexpr const char* axisGeneration = "Generación";
inline constexpr const char* axisFitnessPerBlock = "Aptitud por bloque";
inline constexpr const char* logarithmicScale = "Escala logarítmica";
// The logarithm of 0 has no finite value, so zeros need a substitute height; %1 names it, so that
// the reader does not take it for a measured value.
inline constexpr const char* logarithmicZeroFloor =
    "Una escala logarítmica no llega a 0: los valores 0 se dibujan en %1";
inline constexpr const char* showSeeds = "Semillas";
inline constexpr const char* showMean = "Media";
inline constexpr const char* qualityChartTitle = "PSNR del mejor individuo en cada generación (mayor es mejor)";
inline constexpr const char* axisPsnr = "PSNR (dB)";
inline constexpr const char* seriesBestPsnr = "PSNR del mejor (dB)";
inline constexpr const char* noQualityRecord = "Sin medidas de calidad";
inline constexpr const char* seriesBest = "Mejor individuo";
inline constexpr const char* seriesMean = "Media de la población";
// In this and the next two names the word means a starting picture for the search, not the figure
// that labelSeed introduces.
inline constexpr const char* seriesSeedBlock = "Semilla: el propio bloque";
inline constexpr const char* seriesSeedAveraged = "Semilla: zoom promedio";
inline constexpr const char* seriesSeedBilinear = "Semilla: zoom bilineal";
inline constexpr const char* saveReportButton = "Guardar informe…";
inline constexpr const char* saveChartButton = "Guardar gráfica…";
inline constexpr const char* saveDataButton = "Guardar datos…";
inline constexpr const char* closeButton = "Cerrar";
inline constexpr const char* saveReportTitle = "Guardar informe";
// The description already lists its pattern. Since it equals the part after the bar, qtFileFilter
// removes it and writes "Informe JSON (*.json)"; otherwise the pattern would appear twice.
inline constexpr const char* saveReportFilter = "Informe JSON (*.json)|*.json";
// Carries its extension because QtDialogs::saveFile uses the name as typed and adds none.
inline constexpr const char* saveReportName = "informe.json";
inline constexpr const char* saveChartTitle = "Guardar gráfica";
// Two pairs in one string: splitting at the bars gives four parts, read two at a time, and the
// result is "Imagen PNG (*.png);;Dibujo SVG (*.svg)". A bar too few would pair a description with
// the wrong part.
inline constexpr const char* saveChartFilter = "Imagen PNG (*.png)|*.png|Dibujo SVG (*.svg)|*.svg";
// The extension belongs to the first pair of saveChartFilter. saveFile returns only the path, not
// the filter picked, so the name is all that tells PNG from SVG.
inline constexpr const char* saveChartName = "convergencia.png";
inline constexpr const char* saveReportFailedTitle = "Error al guardar el informe";
inline constexpr const char* saveChartFailedPrefix = "No se pudo guardar la gráfica ";
inline constexpr const char* saveChartFailedTitle = "Error al guardar la gráfica";
inline constexpr const char* saveDataTitle = "Guardar datos de la gráfica";
inline constexpr const char* saveDataFilter = "Datos CSV (*.csv)|*.csv";
inline constexpr const char* saveDataName = "convergencia.csv";
// Plural verb, as its subject is the data; like the other prefixes it ends in a space for the name
// that follows.
inline constexpr const char* saveDataFailedPrefix = "No se pudieron guardar los datos ";
inline constexpr const char* saveDataFailedTitle = "Error al guardar los datos";

}  // namespace zub::shell::texts
