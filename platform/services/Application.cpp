// Links go to the opener through posix_spawnp, never through a shell, so no character of an address
// can become a command. The child is reaped on a thread of its own so a slow browser start never
// holds a frame.
#include "platform/services/Application.h"

#include "platform/engine/BrowserPage.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"

#include <cctype>
#include <thread>
#include <vector>

#include <spawn.h>
#include <sys/wait.h>

extern char** environ;

namespace {
// Off until the app switches it on, so a run that never does so only logs its links.
bool gSystemOpener = false;
std::string gOpener = "xdg-open";

bool StartsWithNoCase(const std::string& text, const char* prefix) {
    size_t i = 0;
    for (; prefix[i]; ++i)
        if (i >= text.size() || std::tolower(static_cast<unsigned char>(text[i])) != prefix[i]) return false;
    return true;
}
} // namespace

bool Application::IsOpenableLink(const std::string& url) {
    size_t schemeLength = 0;
    for (const char* scheme : {"https://", "http://", "mailto:"})
        if (StartsWithNoCase(url, scheme)) schemeLength = std::char_traits<char>::length(scheme);
    // A bare scheme such as "mailto:" has nothing to open and is refused.
    if (schemeLength == 0 || url.size() == schemeLength) return false;
    // Reading the bytes as unsigned keeps UTF-8 bytes from 0x80 up from turning negative and being
    // taken for control characters.
    for (unsigned char c : url)
        if (c <= ' ' || c == 0x7f) return false;
    return true;
}

bool Application::OpenURL(const std::string& url) {
    if (!IsOpenableLink(url)) {
        Log::Warning("Links: refused to open '" + url + "': only http, https and mailto addresses open");
        return false;
    }
    if (!gSystemOpener) {
        Log::Info("open link: " + url);
        return true;
    }
    if (BrowserPage::kInBrowser) {
        BrowserPage::OpenInNewTab(url);
        Log::Info("open link: " + url + " (in a new tab)");
        return true;
    }
    // The argument list must end in a null pointer. It borrows the two strings' buffers, which
    // need to last only for the call that starts the program.
    std::vector<char*> argv = {gOpener.data(), const_cast<char*>(url.c_str()), nullptr};
    pid_t child = 0;
    // posix_spawnp returns the error number itself, so 0 means the child was started; whether it
    // then opened the address is not known here.
    int error = posix_spawnp(&child, gOpener.c_str(), nullptr, nullptr, argv.data(), environ);
    if (error != 0) {
        Log::Warning("Links: cannot start " + gOpener + " for " + url);
        return false;
    }
    // The process number is captured by value because the thread outlives this call. Without
    // waitpid a finished child would stay behind as a zombie until the game exits.
    std::thread([child] {
        int status = 0;
        waitpid(child, &status, 0);
    }).detach();
    Log::Info("open link: " + url + " (with " + gOpener + ")");
    return true;
}

void Application::UseSystemOpener(bool on) {
    gSystemOpener = on;
}

void Application::SetOpenerProgram(const std::string& program) {
    // An empty name restores the default opener.
    gOpener = program.empty() ? "xdg-open" : program;
}

void Application::Quit() {
    Log::Info("Application: quit");
    Engine::Get().RequestQuit();
}
