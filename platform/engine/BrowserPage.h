// The page around the browser build: what the program tells the page and asks of it. The desktop
// build has no page: every report does nothing and every question has the desktop's answer, so the
// callers need no build switches of their own.
#pragma once

#include <string>

namespace BrowserPage {
#ifdef __EMSCRIPTEN__
constexpr bool kInBrowser = true;
#else
constexpr bool kInBrowser = false;
#endif
// The browser build runs on the page's one thread: work meant for a thread of its own runs where
// it is asked for instead.
constexpr bool kThreads = !kInBrowser;

// Hands the page its turn at the end of a frame: the browser shows the canvas and runs its events.
// Paced, this waits for the next animation frame (the display's rate); unpaced, only for the page's
// pending events, so a script's fixed frames run as fast as they can be drawn.
void EndFrame(bool paced);
// The scene just loaded, for the page (its tests wait on it, and time the first menu frame).
void SceneLoaded(const std::string& name);
// A run has ended with this exit status (a script's result); the page stays up.
void RunEnded(int status);
// Asks the page to copy the progress folder into the browser's own storage; the page reports back
// through the storage result entry point (see app/).
void PersistStorage(const std::string& folder);
// The memory the browser reports for the device, in MiB (browsers round it); 0 when it does not say.
int ReportedMemoryMB();
// The browser's own description of itself and of the system under it; empty off the browser.
std::string UserAgent();
// Opens an address in a new tab of the browser, which keeps no hold on the game's page.
void OpenInNewTab(const std::string& url);
} // namespace BrowserPage
