// The game's hands on the system outside it: opening an address in the browser or mail program,
// and quitting. Headless runs (tests, benchmarks, level checks) must never start a browser, so until
// the app switches the system opener on, an address is only logged.
#pragma once

#include <string>

class Application {
public:
    // Opens `url` with the system's opener, started directly (no shell) with the address as its one
    // argument. Only http, https and mailto addresses without spaces or control characters are
    // opened; anything else is refused with a log line. With the system opener off it logs
    // "open link: <url>" instead. True when the address was accepted.
    static bool OpenURL(const std::string& url);
    // Whether an address would be accepted.
    static bool IsOpenableLink(const std::string& url);

    // On for window runs; off (the default) logs addresses instead of opening them.
    static void UseSystemOpener(bool on);
    // The program started for an address, found on PATH ("xdg-open"); tests put a recorder here.
    static void SetOpenerProgram(const std::string& program);

    // Ends the run once the current frame is done: the window loop and Engine::RunFrames stop.
    static void Quit();
};
