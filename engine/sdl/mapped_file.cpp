#include "engine/sdl/mapped_file.h"

#include <fstream>
#include <utility>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define TAVRELLE_CAN_MAP 1
#endif

namespace engine::sdl {

MappedFile::MappedFile(const std::string& path) {
#ifdef TAVRELLE_CAN_MAP
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    struct stat st {};
    // A folder or a device is no font (reading one would ask for a nonsensical size).
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_size <= 0) {
        ::close(fd);
        return;
    }
    void* p = ::mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
    ::close(fd);  // the mapping holds the file open
    if (p != MAP_FAILED) {
        data_ = static_cast<const uint8_t*>(p);
        size_ = static_cast<size_t>(st.st_size);
        mapped_ = true;
    }
    if (mapped_) return;
#endif
    // One read of the whole file.
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : 0;
    if (size <= 0) return;
    copy_.resize(static_cast<size_t>(size));
    in.seekg(0);
    if (!in.read(reinterpret_cast<char*>(copy_.data()), size)) {
        copy_.clear();
        return;
    }
    data_ = copy_.data();
    size_ = copy_.size();
}

MappedFile::~MappedFile() { Reset(); }

MappedFile::MappedFile(MappedFile&& other) noexcept { *this = std::move(other); }

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept {
    if (this == &other) return *this;
    Reset();
    // A vector's moved buffer keeps its address, as a mapping does.
    copy_ = std::move(other.copy_);
    data_ = std::exchange(other.data_, nullptr);
    size_ = std::exchange(other.size_, 0);
    mapped_ = std::exchange(other.mapped_, false);
    return *this;
}

void MappedFile::LetPagesGo() const {
#ifdef TAVRELLE_CAN_MAP
    if (mapped_ && data_) ::madvise(const_cast<uint8_t*>(data_), size_, MADV_DONTNEED);
#endif
}

void MappedFile::Reset() {
#ifdef TAVRELLE_CAN_MAP
    if (mapped_ && data_) ::munmap(const_cast<uint8_t*>(data_), size_);
#endif
    data_ = nullptr;
    size_ = 0;
    mapped_ = false;
    copy_.clear();
}

}  // namespace engine::sdl
