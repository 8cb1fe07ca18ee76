#pragma once
// genetico.bmp written while the restoration runs: the expanded picture the
// restoration starts from, with the restored levels written back over the
// working area (pipeline/gray_write_back.h), made a few rows at a time as the
// restoration's rows of blocks become final. The bytes are those the picture
// it leaves in its frame is saved as.
#include <filesystem>
#include <memory>

#include "platform/atomic_write.h"
#include "platform/picture.h"
#include "restore/finished_rows.h"

namespace zub::cli {

// The file written beside its place, as preparePictureFile() writes a
// picture's, from the restored levels' rows as they become final. The
// expanded picture is read only until the last of them is: the restoration
// writes them back into it once over. Throws RowsNotFinished, with nothing
// left beside the place, when the restoration ends without them;
// std::invalid_argument when its levels do not fit the picture, which it
// would have refused; and what preparePictureFile() throws.
PreparedWrite prepareRestoredBmpFileFollowing(FinishedRows& rows, std::shared_ptr<const Picture> expanded,
                                              const std::filesystem::path& file);

}  // namespace zub::cli
