// The names and contents of display lists.
#include "DisplayLists.h"

#include <algorithm>
#include <limits>

namespace gl11 {

// First fit over the ranges in ascending order. With 1..2 and 5..9 reserved, a range of 3 moves
// the candidate from 1 to 3, finds only two names free before 5, and ends at 10. The sums are
// 64-bit, so a range ending at the largest GLuint cannot wrap the candidate round to 0. The range
// must be at least 1.
GLuint DisplayLists::Generate(GLsizei range) {
    std::uint64_t candidate = 1;
    for (const auto& [first, last] : reserved_) {
        if (first >= candidate && first - candidate >= static_cast<std::uint64_t>(range))
            break;
        candidate = std::max<std::uint64_t>(candidate, std::uint64_t{last} + 1);
    }
    const std::uint64_t end = candidate + static_cast<std::uint64_t>(range) - 1;
    if (end > std::numeric_limits<GLuint>::max())
        return 0;
    Reserve(static_cast<GLuint>(candidate), static_cast<GLuint>(end));
    return static_cast<GLuint>(candidate);
}

void DisplayLists::Reserve(GLuint first, GLuint last) {
    reserved_[first] = last;
}

bool DisplayLists::IsList(GLuint name) const {
    // The range before the first one starting past the name is the only one that can hold it.
    auto it = reserved_.upper_bound(name);
    if (it == reserved_.begin())
        return false;
    --it;
    return name <= it->second;
}

void DisplayLists::Delete(GLuint first, GLsizei range) {
    const std::uint64_t end = std::uint64_t{first} + static_cast<std::uint64_t>(range); // past
    // The remainders of cut ranges wait here until the loop ends. Deleting three names from 4 in
    // 1..10 leaves 1..3 and 7..10.
    std::vector<std::pair<GLuint, GLuint>> kept;
    for (auto it = reserved_.begin(); it != reserved_.end();) {
        const std::uint64_t f = it->first, l = it->second;
        if (l < first || f >= end) {
            ++it;
            continue;
        }
        if (f < first)
            kept.emplace_back(static_cast<GLuint>(f), first - 1);
        if (l >= end)
            kept.emplace_back(static_cast<GLuint>(end), static_cast<GLuint>(l));
        it = reserved_.erase(it);
    }
    for (const auto& [f, l] : kept)
        Reserve(f, l);
    auto from = lists_.lower_bound(first);
    auto to = end > std::numeric_limits<GLuint>::max()
                  ? lists_.end()
                  : lists_.lower_bound(static_cast<GLuint>(end));
    lists_.erase(from, to);
}

void DisplayLists::Start(GLuint name, GLenum mode) {
    compiling_ = name;
    mode_ = mode;
    recording_.clear();
}

void DisplayLists::Finish() {
    // A list may be compiled under a name that Generate() never gave out; it is reserved now.
    if (!IsList(compiling_))
        Reserve(compiling_, compiling_);
    lists_[compiling_] = std::move(recording_);
    recording_.clear();
    compiling_ = 0;
}

const std::vector<Command>* DisplayLists::Find(GLuint name) const {
    auto it = lists_.find(name);
    return it == lists_.end() ? nullptr : &it->second;
}

} // namespace gl11
