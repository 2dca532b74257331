// How the platform layer reports an operation that yields nothing else: it
// was done, or it was not, and why, in words fit to show the user.
#pragma once

#include <string>
#include <utility>

namespace typeglass {

class [[nodiscard]] Status {
public:
    static Status Done() { return Status(); }
    static Status Failed(std::string why) { return Status(std::move(why)); }

    bool Ok() const { return !m_failed; }
    // Why it failed; empty when it was done.
    const std::string &Error() const { return m_error; }

private:
    Status() = default;
    explicit Status(std::string why) : m_failed(true), m_error(std::move(why)) {}

    bool m_failed = false;
    std::string m_error;
};

} // namespace typeglass
