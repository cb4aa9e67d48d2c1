// Builds the notice that progress cannot be saved, on a persistent canvas "saveNotice" above every
// scene, and connects it to the progress store.
#pragma once

#include <string>

namespace SaveNoticeBuilder {
// Hands the store's problem to Show from now on, including one found before this call.
void Install();
// Shows `message` on the notice, building it if needed; the line also goes to standard error.
void Show(const std::string& message);
} // namespace SaveNoticeBuilder
