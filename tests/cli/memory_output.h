#pragma once
// A stream that writes into memory, for a test that reads back what a
// printer wrote to it.
#include <cstdio>
#include <cstdlib>
#include <string>

namespace zub::test {

class MemoryOutput {
 public:
  MemoryOutput() : file_(::open_memstream(&buffer_, &size_)) {}
  ~MemoryOutput() {
    std::fclose(file_);
    std::free(buffer_);
  }
  MemoryOutput(const MemoryOutput&) = delete;
  MemoryOutput& operator=(const MemoryOutput&) = delete;

  std::FILE* file() const { return file_; }
  // What has been written so far.
  std::string text() {
    std::fflush(file_);
    return std::string(buffer_, size_);
  }

 private:
  char* buffer_ = nullptr;
  std::size_t size_ = 0;
  std::FILE* file_;
};

}  // namespace zub::test
