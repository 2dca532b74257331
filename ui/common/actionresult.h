// How the windows' own work that yields nothing else reports (a change to the
// font groups, a picture saved): it was done, or it was not, and why, in
// words fit to show the user. Work that yields more carries its error text in
// its own result (DrawnSample::error).
#pragma once

#include <QString>

#include <utility>

namespace typeglass {

struct [[nodiscard]] ActionResult {
    bool done = false;
    QString error; // why it was not done

    static ActionResult Done() { return {true, {}}; }
    static ActionResult Failed(QString why) { return {false, std::move(why)}; }
};

} // namespace typeglass
