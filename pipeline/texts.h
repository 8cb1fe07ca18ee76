#pragma once
// Every text the image pipeline shows the user, in one place.
namespace zub::texts {

inline constexpr const char* programTitle = "Zubgenético: restauración de imágenes";
inline constexpr const char* imageProblem =
    "Ha ocurrido algun problema con la imagen. No debe ser compatible. Use otra imagen.";
inline constexpr const char* imageProblemTitle = "Error";
inline constexpr const char* wrongSteps = "No ha seguido los pasos correctos";
inline constexpr const char* cleanupFailedTitle = "Error al limpiar";
inline constexpr const char* cleanupFailedPrefix =
    "No se pudo eliminar de la carpeta de trabajo:";

// Work files, as named inside the work folder.
inline constexpr const char* contractedFile = "contraida.bmp";
inline constexpr const char* expandedFile = "expandida.bmp";
inline constexpr const char* grayFile = "grises.bmp";
inline constexpr const char* restoredFile = "genetico.bmp";

}  // namespace zub::texts
