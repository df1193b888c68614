#pragma once
// A file's bytes, read-only, mapped into memory: only the pages something reads become resident, and
// the system may drop them again and read them back from the file (a font's glyph tables, for instance).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::sdl {

class MappedFile {
public:
    MappedFile() = default;
    // Empty when the file cannot be opened or is empty.
    explicit MappedFile(const std::string& path);
    ~MappedFile();
    // The bytes stay where they are when the object moves.
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    const uint8_t* data() const { return data_; }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    // Lets the system drop the pages read so far from this process; the bytes stay readable (and the
    // same), read back from the file when next needed. For a while nothing reads them.
    void LetPagesGo() const;

private:
    void Reset();

    const uint8_t* data_ = nullptr;
    size_t size_ = 0;
    bool mapped_ = false;        // false: the bytes were read into `copy_` instead
    std::vector<uint8_t> copy_;  // where mapping is not available
};

}  // namespace engine::sdl
