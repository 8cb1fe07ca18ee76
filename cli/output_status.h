#pragma once
// Whether the tool's words reached their reader. A help text, a version or a
// progress line lost on a full disk or a closed pipe is a failure the caller
// must see in the exit code, even when everything else went well.
namespace zub::cli {

// The exit status of a tool that would end with `status`, once whatever is
// still held for stdout and stderr has been flushed: a success becomes 1 when
// any write to either failed; any other status stays, being a failure already.
// Call it last, when nothing more will be written.
int statusAfterOutput(int status);

}  // namespace zub::cli
