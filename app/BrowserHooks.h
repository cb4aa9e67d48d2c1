// The browser build's side of its page (web/index.html): the scene reports, the progress folder
// copied into the browser's storage after each write, and the entry points the page calls. Nothing
// is installed off the browser.
#pragma once

// Before the progress store opens, so that its first files are kept too.
void InstallBrowserHooks();
