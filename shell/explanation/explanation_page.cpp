/*
 * Builds the whole explanation page as one rich-text string: title and introduction, an index of
 * links, then the sections in order, with the figure at the end of the chromosome section.
 * Headings and anchors come from words::sections and the bodies from the literals here, and the
 * two are paired by position alone. The bodies are fixed text: their formulas, defaults and worked
 * examples are typed by hand and read nothing from the running program, so a change in the
 * restoration has to be repeated here. No state is kept between calls.
 */
#include "explanation_page.h"

#include <iterator>
#include <string_view>

#include "crossover_diagram.h"
#include "explanation_texts.h"

namespace zub::shell {
namespace {

namespace words = texts::explanation;

// `index` must be a valid position in words::sections; nothing here checks it, and
// explanationHtml() keeps it in range. The empty named anchor before the title is the target of
// the link that index() writes from the same anchor field, so both sides change together. The
// number shown ("2. ") is part of the heading's text, not computed: reordering the sections means
// renumbering them by hand.
QString heading(int index) {
  const words::Section& section = words::sections[index];
  // The two-argument arg() fills both places in one pass, so a percent sign in a heading could not
  // be taken for a placeholder. The heading goes in unescaped: a "<" or "&" in it would be read as
  // markup.
  return QStringLiteral("<h2><a name=\"%1\"></a>%2</h2>")
      .arg(QString::fromUtf8(section.anchor), QString::fromUtf8(section.heading));
}

// Walks the same table as heading(), so a section added there gets its entry here without further
// work. For the second section the entry is a link to "#cromosoma", which the browser resolves
// inside the page because the address holds nothing but a fragment.
QString index() {
  QString list = QStringLiteral("<p><b>Contenido</b></p><ul>");
  for (const words::Section& section : words::sections)
    list += QStringLiteral("<li><a href=\"#%1\">%2</a></li>")
                .arg(QString::fromUtf8(section.anchor), QString::fromUtf8(section.heading));
  return list + QStringLiteral("</ul>");
}

// The width and height are the figure's logical size, while the image stored under the address may
// hold more pixels: at a ratio of 2 it has twice as many each way and still takes the same room on
// the page. The 5 and 11 in the caption are diagramCutPixels and 16 − 5 written out, so moving the
// cut means editing the caption too.
QString figure() {
  const QSize size = crossoverDiagramSize();
  // Chained arg() calls each fill the lowest place still open, so their order must follow %1 to
  // %4. The alternative text comes last, which keeps its content from being searched for places,
  // and it is escaped because it stands inside a quoted attribute.
  return QStringLiteral("<p align=\"center\"><img src=\"%1\" width=\"%2\" height=\"%3\" alt=\"%4\"></p>")
             .arg(crossoverDiagramUrl().toString())
             .arg(size.width())
             .arg(size.height())
             .arg(QString::fromUtf8(words::diagramAlt).toHtmlEscaped()) +
         QString::fromUtf8(
             "<p align=\"center\"><i>Figura. Los 16 píxeles del bloque, fila a fila, forman el cromosoma. "
             "El hijo toma los 5 primeros píxeles del padre A y los 11 restantes del padre B.</i></p>");
}

// Each part of the page is a literal of its own, in the order shown.
const char* const introduction =
    "<h1>Cómo funciona el algoritmo</h1>"
    "<p>El programa estropea una imagen a propósito y luego intenta arreglarla con un algoritmo genético. "
    "Esta página explica cada paso y, sobre todo, qué hace el algoritmo genético con cada bloque de "
    "4 × 4 píxeles. Las fórmulas son exactamente las que calcula el programa.</p>";

// The outer list holds the six steps the first sentence promises, so the count changes with the
// items; the two zooms are a list nested in the third. Some numbers to check the wording by:
// contracting sends column 6, row 4 to column 3, row 2; a gap between 10 and 20 in an even row of
// the average zoom becomes 15; and an image 10 pixels wide has two whole blocks per row, which
// leaves columns 8 and 9 unrestored.
const char* const pipeline =
    "<p>Los seis pasos de la ayuda («Con explicación») llevan la imagen por estas etapas:</p>"
    "<ol>"
    "<li><b>Abrir.</b> La imagen original (BMP, JPEG o GIF) aparece en la ventana principal.</li>"
    "<li><b>Contraer.</b> Se queda un píxel de cada dos en cada fila, y una fila de cada dos: el píxel "
    "de la columna 2k y la fila 2d pasa a la columna k y la fila d. La imagen queda a la mitad de ancho y de alto, en una esquina, y el "
    "resto se pinta de blanco. Se pierden tres de cada cuatro píxeles: eso es lo que hay que reparar. "
    "El programa guarda los niveles de gris de esta imagen contraída.</li>"
    "<li><b>Expandir.</b> Cada píxel de la imagen contraída se duplica en un cuadrado de 2 × 2 píxeles "
    "iguales: la imagen recupera su tamaño, pero se ve en escalones. A la vez, con los niveles de gris de "
    "la imagen contraída, se calculan dos ampliaciones más suaves, que no se muestran en la ventana "
    "principal y que servirán de semillas al algoritmo genético:"
    "<ul>"
    "<li><b>zoom promedio</b>: los píxeles conocidos van a las filas y columnas pares; cada hueco de una "
    "fila par es la media redondeada de sus vecinos izquierdo y derecho, y cada píxel de una fila impar, "
    "la media redondeada de los de arriba y abajo; la última fila y la última columna copian a la "
    "anterior;</li>"
    "<li><b>zoom bilineal</b>: cada píxel (i, j) es la interpolación bilineal de la imagen contraída en "
    "la posición (i/2, j/2), es decir, el píxel conocido, la media de dos vecinos o la media de cuatro; "
    "la última fila y la última columna quedan en negro.</li>"
    "</ul></li>"
    "<li><b>Grises.</b> La imagen expandida y la original pasan a niveles de gris con "
    "Y = 0,299·R + 0,587·G + 0,114·B, redondeado al entero más próximo (en los empates, al par).</li>"
    "<li><b>Parámetros.</b> Se escriben Umbral, Núm. iteraciones, Ws y Población y se validan con el "
    "botón de la marca verde.</li>"
    "<li><b>Ejecutar.</b> La imagen expandida en grises se corta en bloques de 4 × 4 píxeles y cada "
    "bloque se restaura por separado con un pequeño algoritmo genético, fila de bloques a fila de "
    "bloques y de izquierda a derecha. Cada bloque se mide siempre contra la imagen expandida sin "
    "restaurar, nunca contra los bloques ya restaurados. Si el alto o el ancho no son múltiplos de 4, "
    "las últimas filas o columnas no se restauran.</li>"
    "</ol>";

// Positions are counted from 1, pixels from 0. Pixel (1, 1) is number 4·1 + 1 = 5 in that count,
// so it takes characters 41 to 48: the first ones the child has from parent B in the figure, where
// the cut falls after 40. The text, the figure's labels and the example 60 = 00111100 have to
// agree on this numbering.
const char* const chromosome =
    "<p>Cada individuo de la población es una versión candidata del bloque, escrita como una cadena de "
    "caracteres «0» y «1»: los 16 píxeles del bloque, fila a fila, con 8 bits por píxel y el bit de más "
    "peso primero. En total, <b>16 píxeles × 8 bits = 128 caracteres</b>. El píxel (r, s) del bloque "
    "(fila r y columna s, de 0 a 3) ocupa los caracteres 8·(4r + s) + 1 a 8·(4r + s) + 8. Por ejemplo, "
    "el nivel 60 se escribe 00111100, el 5 se escribe 00000101 y el 255, 11111111.</p>";

// The ranges and defaults in the table are literals, whereas Form1 fills its fields from
// parameters::defaultUmbral and its companions; a new default must be entered in both places. The
// minimum of 4 leaves room for the three seeds and one random individual, and the default of 30
// gives 27 random ones.
const char* const population =
    "<p>Los cuatro parámetros de la ventana principal gobiernan el algoritmo:</p>"
    "<table border=\"1\" cellspacing=\"0\" cellpadding=\"4\">"
    "<tr><th>Campo</th><th>Símbolo</th><th>Qué es</th><th>Por defecto</th></tr>"
    "<tr><td>Umbral</td><td>T</td><td>umbral de la función de Huber, entre 0 y 2</td><td>1</td></tr>"
    "<tr><td>Núm. iteraciones</td><td>G</td><td>número de generaciones</td><td>3</td></tr>"
    "<tr><td>Ws</td><td>W<sub>s</sub></td><td>peso de la suavidad, entre 0 y 2</td><td>1</td></tr>"
    "<tr><td>Población</td><td>N</td><td>individuos por bloque, al menos 4</td><td>30</td></tr>"
    "</table>"
    "<p>Para cada bloque, los tres primeros individuos son <b>semillas</b>: el mismo bloque tomado de "
    "tres imágenes.</p>"
    "<ul>"
    "<li>s<sub>0</sub>: el bloque de la imagen expandida en grises, la que se restaura;</li>"
    "<li>s<sub>1</sub>: el bloque del zoom promedio;</li>"
    "<li>s<sub>2</sub>: el bloque del zoom bilineal.</li>"
    "</ul>"
    "<p>Los N − 3 restantes son <b>individuos al azar</b>: cada uno de sus 128 caracteres es «1» o «0» "
    "con la misma probabilidad. Un individuo al azar es ruido y suele puntuar muy mal, así que las "
    "semillas parten con ventaja. Después se ordena la población por su aptitud, de menor (mejor) a "
    "mayor.</p>";

// With N = 30, M = 29 and mitad = 14: parents come from places 0 to 13 and children go to places
// 15 to 28. The two ranges do not meet, so no child becomes a parent within its own generation,
// and place 14 is kept without being a parent. As u stays below 1, ⌊15 · u + 1⌋ runs from 1 to 15,
// so each parent gives at least one pixel; c = 5 means 40 characters from A and 88 from B. The
// mention of section 6 depends on the heading numbers in words::sections.
const char* const generation =
    "<p>El algoritmo repite G generaciones. Sean M = N − 1 y mitad = ⌊M / 2⌋ (con N = 30, mitad = 14). "
    "En cada generación, para i = 0, 1, …, mitad − 1, con u un número al azar en [0, 1) distinto cada "
    "vez:</p>"
    "<ol>"
    "<li><b>Emparejamiento.</b> El individuo del puesto i se empareja con el del puesto "
    "p = ⌊mitad · u⌋, elegido al azar entre los mitad mejores. Puede ser él mismo: el hijo es entonces "
    "una copia.</li>"
    "<li><b>Cruce.</b> Se elige un corte c = ⌊15 · u + 1⌋, entre 1 y 15 píxeles, y el hijo toma los "
    "primeros L = 8 · c caracteres del padre A (puesto i) y los 128 − L restantes del padre B "
    "(puesto p). El corte cae siempre entre dos píxeles, nunca dentro de uno: el hijo hereda píxeles "
    "enteros.</li>"
    "<li><b>Mutación.</b> Con probabilidad 1/1000 (cuando ⌊1000 · u + 1⌋ = 1) se elige una posición "
    "entre 1 y 128 y se invierte ese carácter. Si es el bit de más peso de un píxel, su nivel cambia en "
    "128; si es el de menos peso, en 1.</li>"
    "<li><b>Reemplazo.</b> El hijo ocupa el puesto i + mitad + 1: sustituye a uno de la peor mitad.</li>"
    "</ol>"
    "<p>Al terminar la generación se vuelve a <b>ordenar</b> la tabla por aptitud, de menor a mayor (una "
    "ordenación rápida por particiones). Los puestos 0 a mitad, los mitad + 1 mejores, no se sustituyen "
    "nunca dentro de una generación: es el <b>elitismo</b>, y por él la mejor aptitud solo puede bajar o "
    "quedarse igual. El mejor individuo tras la última generación es el resultado del bloque; se "
    "decodifica y se suaviza (apartado 6). Cada bloque calcula N + mitad · G aptitudes: con los valores "
    "por defecto, 30 + 14 · 3 = 72.</p>";

// In the worked example a row term differs from 0 just in the first and last columns, 8 pixels
// with D = 10, and the columns give 8 more: the 16 terms of H = 2 · 9 + 1 = 19. On each diagonal
// two corners have both neighbours outside the block and ten other pixels have one, whose 10 is
// halved to 5. Recompute the 560 if a formula, T or the weight changes. Comparison signs are
// written as entities because the string is parsed as markup, and the class "formula" is styled by
// pageStyle in explanation_window.cpp.
const char* const fitness =
    "<p>La aptitud de un candidato mide lo poco suave que es: un bloque perfectamente suave puntúa 0 y "
    "cuanto menor, mejor. Sea m(r, s) el nivel del píxel (r, s) del candidato. En cada uno de sus 16 "
    "píxeles se toman las <b>segundas diferencias</b> en cuatro direcciones:</p>"
    "<table class=\"formula\" cellspacing=\"0\" cellpadding=\"3\">"
    "<tr><td>D<sub>0</sub>(r, s) = m(r, s − 1) + m(r, s + 1) − 2·m(r, s)</td>"
    "<td>a lo largo de la fila</td></tr>"
    "<tr><td>D<sub>1</sub>(r, s) = m(r − 1, s) + m(r + 1, s) − 2·m(r, s)</td>"
    "<td>a lo largo de la columna</td></tr>"
    "<tr><td>D<sub>2</sub>(r, s) = redondeo[(m(r − 1, s − 1) + m(r + 1, s + 1) − 2·m(r, s)) / 2]</td>"
    "<td>diagonal principal</td></tr>"
    "<tr><td>D<sub>3</sub>(r, s) = redondeo[(m(r − 1, s + 1) + m(r + 1, s − 1) − 2·m(r, s)) / 2]</td>"
    "<td>diagonal secundaria</td></tr>"
    "</table>"
    "<p>Las diagonales cuentan la mitad, porque sus vecinos están más lejos del píxel. «redondeo» lleva "
    "al entero más próximo y, en los empates, al par (65 / 2 da 32 y 75 / 2 da 38). Un vecino que cae "
    "fuera del bloque se toma de la imagen expandida en grises, sin restaurar; uno que cae fuera de la "
    "imagen no se suma. Así, en el borde de la imagen D<sub>0</sub> = n − 2·m(r, s), con un único "
    "vecino n.</p>"
    "<p>Cada segunda diferencia t pasa por la <b>función de Huber</b> con el umbral T:</p>"
    "<table class=\"formula\" cellspacing=\"0\" cellpadding=\"3\">"
    "<tr><td>H(t) = t<sup>2</sup></td><td>si |t| ≤ T</td></tr>"
    "<tr><td>H(t) = 2·T·(|t| − T) + T<sup>2</sup></td><td>si |t| &gt; T</td></tr>"
    "</table>"
    "<p>Hasta el umbral la penalización crece con el cuadrado; más allá, solo en línea recta. Un borde "
    "marcado, con una segunda diferencia grande, cuesta mucho menos que con el cuadrado, y el algoritmo "
    "no lo borra a toda costa. Como T &lt; 2, la parte cuadrática solo se usa para |t| ≤ 1. Con T = 1: "
    "H(0) = 0, H(1) = 1, H(2) = 3, H(5) = 9 y H(510) = 1019.</p>"
    "<p>La suma de los 64 términos, en el orden r, s, k, es la suavidad S, y el peso W<sub>s</sub> da la "
    "aptitud F, un entero:</p>"
    "<table class=\"formula\" cellspacing=\"0\" cellpadding=\"3\">"
    "<tr><td>S = Σ<sub>r=0…3</sub> Σ<sub>s=0…3</sub> Σ<sub>k=0…3</sub> H(D<sub>k</sub>(r, s))</td></tr>"
    "<tr><td>F = redondeo(W<sub>s</sub> · S)</td></tr>"
    "</table>"
    "<p>Las sumas y el producto se hacen en coma flotante de precisión simple. W<sub>s</sub> multiplica "
    "todas las aptitudes por igual: cambia los números, no el orden de los candidatos (salvo los empates "
    "que cree el redondeo).</p>"
    "<p><b>Ejemplo</b> (T = 1, W<sub>s</sub> = 1): un bloque todo a 0 dentro de una imagen toda a 10, "
    "lejos del borde, puntúa 560. En fila y columna hay 16 términos con D = 10 (H = 19); en cada "
    "diagonal, 10 con D = 5 (H = 9) y 2 con D = 10 (H = 19): 16 · 19 + 2 · (10 · 9 + 2 · 19) = "
    "304 + 256 = 560.</p>"
    "<p>En la aptitud <b>no hay ningún término que compare el candidato con la imagen original</b>: solo "
    "mira la suavidad del bloque y de su unión con los vecinos.</p>";

// The arrows are assignments made in order, so the examples come out right just when each new
// value is used at once. For 100, 50, 200, 30: 50 + 25 = 75, then 16 + 25 + 66 = 107, then 66 + 35
// + 10 = 111, and 15 + 55 = 70. The 25 in the second sum is already a third of the new 75, not of
// the old 100.
const char* const smoothing =
    "<p>El mejor cromosoma se decodifica en un bloque y cada una de sus cuatro filas se suaviza de "
    "izquierda a derecha, usando ya los valores nuevos de su izquierda (⌊x⌋ es la parte entera de x):</p>"
    "<table class=\"formula\" cellspacing=\"0\" cellpadding=\"3\">"
    "<tr><td>m(r, 0) ← ⌊m(r, 0)/2⌋ + ⌊m(r, 1)/2⌋</td></tr>"
    "<tr><td>m(r, 1) ← ⌊m(r, 1)/3⌋ + ⌊m(r, 0)/3⌋ + ⌊m(r, 2)/3⌋</td></tr>"
    "<tr><td>m(r, 2) ← ⌊m(r, 2)/3⌋ + ⌊m(r, 1)/3⌋ + ⌊m(r, 3)/3⌋</td></tr>"
    "<tr><td>m(r, 3) ← ⌊m(r, 3)/2⌋ + ⌊m(r, 2)/2⌋</td></tr>"
    "</table>"
    "<p>Es la regla 1/2, 1/3, 1/3, 1/2: los extremos promedian con un vecino y los centrales con dos. "
    "Cada división se redondea hacia abajo antes de sumar, así que el bloque se oscurece un poco: una "
    "fila plana de 100 queda 100, 99, 99, 99, y la fila 100, 50, 200, 30 queda 75, 107, 111, 70. Solo "
    "se suaviza en horizontal y dentro del bloque; entre bloques no hay ningún filtro.</p>";

const char* const measures =
    "<p>La aptitud <b>premia la suavidad, no el parecido con la original</b>, que el algoritmo nunca ve. "
    "Además, parte de una imagen en la que ya falta información: puede repartir los niveles de forma "
    "suave, pero no recuperar detalles perdidos. Por eso:</p>"
    "<ul>"
    "<li>más generaciones bajan la aptitud, pero pueden bajar también la PSNR: un bloque cada vez más "
    "liso no es un bloque más fiel;</li>"
    "<li>a menudo una semilla, sobre todo un zoom, se parece más a la original que el resultado del "
    "algoritmo.</li>"
    "</ul>"
    "<p>La ventana <b>«Resultados»</b> (menú Ver → Resultados…) compara con la original en grises las "
    "siete candidatas (expandida en grises, zoom promedio, zoom bilineal, las ampliaciones estándar "
    "bicúbica y de Lanczos, el algoritmo genético antes del suavizado final y su resultado), sobre la "
    "rejilla de bloques, con tres medidas:</p>"
    "<ul>"
    "<li>ECM, el error cuadrático medio: la media de (original − candidata)<sup>2</sup> sobre los "
    "píxeles; menos es mejor;</li>"
    "<li>PSNR = 10·log<sub>10</sub>(255<sup>2</sup> / ECM), en dB; más es mejor;</li>"
    "<li>SSIM, la semejanza estructural: 1 si las imágenes son iguales; más es mejor.</li>"
    "</ul>"
    "<p>Su gráfica de convergencia muestra, generación a generación, la aptitud del mejor individuo, la "
    "media de la población y las tres semillas, y la PSNR por generación de los mejores individuos "
    "frente a la original: ahí se ve a menudo que la aptitud baja mientras la PSNR no mejora.</p>"
    "<p>«Ver → Estudio de parámetros…» repite la restauración con una serie de valores de un parámetro "
    "y varias semillas, y dibuja la PSNR frente a ese valor: más iteraciones o una población mayor "
    "suelen bajar la aptitud sin acercar el resultado a la original.</p>"
    "<p>Para mirar un bloque concreto, <b>«Inspeccionar bloque»</b> (en el menú del botón derecho de "
    "la vista Ver → Comparar etapas…, o la tecla I sobre un píxel) vuelve a ejecutar el algoritmo de "
    "ese bloque con la misma semilla y enseña todo lo que hizo: las tres semillas con su aptitud, la "
    "población inicial, la tabla ordenada tras cada generación, cada pareja con su corte y su mutación, "
    "y el bloque antes y después del suavizado final.</p>";

}  // namespace

// This address is a key, not a place to load from: the window stores the drawn image in the
// document's resources under it, and figure() writes it as the image's source. Both take it from
// here, since a difference between them would leave the page without its picture.
QUrl crossoverDiagramUrl() { return QUrl(QStringLiteral("zub:diagrama-cruce.png")); }

QString explanationHtml() {
  // The order here must match words::sections. Swapping two entries still compiles and puts each
  // text under the other's heading.
  const char* const bodies[] = {pipeline, chromosome, population, generation, fitness, smoothing, measures};
  // Checks the number of bodies, not their order. Without it, a section added on one side would be
  // missing from the page or read past the end of the shorter array.
  static_assert(std::size(bodies) == std::size(words::sections), "one body per heading");
  QString html = QString::fromUtf8(introduction) + index();
  for (int i = 0; i < static_cast<int>(std::size(bodies)); ++i) {
    html += heading(i) + QString::fromUtf8(bodies[i]);
    // The string_view makes this a comparison of characters; two plain pointers would be compared
    // by address. Finding the section by its anchor keeps the figure with the chromosome text when
    // sections move, but renaming the anchor drops the figure with no error.
    if (words::sections[i].anchor == std::string_view("cromosoma")) html += figure();
  }
  return html;
}

}  // namespace zub::shell
