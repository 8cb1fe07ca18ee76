/*
 * Reduces an errno, a std::error_code or a caught exception to one short reason: the exception
 * form unwraps to a code, the code form to an errno, and the errno form picks the text.
 */
#include "system_error_text.h"

#include <cerrno>

namespace zub {

std::string systemErrorText(int errnoValue) {
  switch (errnoValue) {
    case ENOSPC: return "no queda espacio en el disco";
    case EROFS: return "el sistema de ficheros es de solo lectura";
    case EACCES:
    case EPERM: return "permiso denegado";
    case ENOTDIR: return "no es una carpeta";
    case EISDIR: return "es una carpeta";
    case EEXIST: return "ya existe";
    case ENAMETOOLONG: return "el nombre es demasiado largo";
    case ENOENT: return "no existe el fichero o la carpeta";
    case EDQUOT: return "se ha superado la cuota de disco";
    case EIO: return "error de entrada/salida";
    default: break;
  }
  // The generic category asks strerror_r, which, unlike strerror, any thread
  // may call.
  return std::generic_category().message(errnoValue);
}

std::string systemErrorText(const std::error_code& error) {
  const auto& category = error.category();
  // On POSIX both categories carry errno numbers, so either can go through the switch. In another
  // category the value 2, say, need not mean ENOENT.
  if (category == std::generic_category() || category == std::system_category())
    return systemErrorText(error.value());
  return error.message();
}

std::string failureText(const std::exception& failure) {
  if (const auto* system = dynamic_cast<const std::system_error*>(&failure))
    return systemErrorText(system->code());
  return failure.what();
}

}  // namespace zub
