// The page around the game. It turns the address into the program's arguments, keeps the progress
// folder in the browser's own storage (IndexedDB), unlocks sound on the first touch, goes full screen
// and sideways on a phone's first touch, loads the AI car's drives once the menu is up, and offers the
// `parkyard` object the program reports to and the browser tests read.
"use strict";

(function () {
    const query = new URLSearchParams(location.search);
    const statusText = document.getElementById("status");
    const progressBar = document.getElementById("progress");
    const loading = document.getElementById("loading");
    const canvas = document.getElementById("canvas");
    const PROGRESS_FOLDER = "/progress";
    const SCRIPT_FILE = "/script.txt";

    // The canvas is drawn at up to twice the page's pixels: a phone's three times would be more than twice
    // the pixels again for little the eye sees. SDL reads the ratio when it sizes the canvas.
    const MAX_PIXEL_RATIO = 2;
    const screenRatio = window.devicePixelRatio || 1;
    try {
        Object.defineProperty(window, "devicePixelRatio", {
            configurable: true,
            get: () => Math.min(MAX_PIXEL_RATIO, screenRatio),
        });
    } catch (e) {
        console.warn("the canvas follows the screen's full pixel ratio");
    }

    // ---- what the program reports, and what the tests read ----
    const log = [];
    let syncing = false;       // a copy into IndexedDB is under way
    let syncAgain = false;     // something was written while it ran
    let persistWaiters = [];
    let storageTold = "";      // the last storage problem told to the program
    let unreadStorage = "";    // why the stored progress could not be read; nothing is copied over it then

    const parkyard = {
        log,
        marks: {},
        scene: "",
        exitStatus: undefined,
        frames: 0,
        sceneLoaded(name) {
            parkyard.scene = name;
            // the store is open by the first scene: a problem found while reading is the player's now
            if (unreadStorage) tellStorage(unreadStorage);
            if (name === "2_MainMenu") loadRecordsLater();
        },
        framePresented() {
            parkyard.frames++;
            if (parkyard.frames === 1) {
                parkyard.marks.firstFrame = performance.now();
                loading.classList.add("hidden");
            }
            if (parkyard.scene === "2_MainMenu" && parkyard.marks.menu === undefined)
                parkyard.marks.menu = performance.now();
        },
        runEnded(status) {
            parkyard.exitStatus = status;
            if (!query.has("script")) showStopped("Thanks for playing!");
        },
        persist() {
            // what could not be read may still be in the browser: an empty folder copied now would erase it
            if (unreadStorage) return;
            syncAgain = true;
            if (!syncing) copyToStorage();
        },
        // resolves once everything written so far is in IndexedDB
        persisted() {
            if (!syncing && !syncAgain) return Promise.resolve();
            return new Promise(resolve => persistWaiters.push(resolve));
        },
        inspect(line) {
            const code = callWithText(Module._parkyard_console_line, line);
            return { code, output: Module.UTF8ToString(Module._parkyard_answer()) };
        },
        // the centre of a widget in the page's pixels, or null with the reason logged
        widgetCentre(path) {
            const found = callWithText(Module._parkyard_widget_centre, path);
            const answer = Module.UTF8ToString(Module._parkyard_answer());
            if (!found) {
                console.warn("widget " + path + ": " + answer);
                return null;
            }
            const [fx, fy] = answer.split(" ").map(Number);
            const box = canvas.getBoundingClientRect();
            return { x: box.left + fx * box.width, y: box.top + fy * box.height };
        },
        readFile(path) {
            try {
                const bytes = FS.readFile(path);
                let text = "";
                for (let i = 0; i < bytes.length; i += 0x8000)
                    text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
                return btoa(text);
            } catch (e) {
                return null;
            }
        },
        listFiles(folder) {
            try {
                return FS.readdir(folder).filter(name => name !== "." && name !== "..");
            } catch (e) {
                return [];
            }
        },
    };
    window.parkyard = parkyard;

    // Calls one of the program's entry points with a text. Straight, not through ccall: while the
    // frame loop waits on the page, ccall would take the call for one that waits too and answer a
    // promise. None of these entry points waits.
    function callWithText(entry, text) {
        const value = String(text);
        const size = Module.lengthBytesUTF8(value) + 1;
        const memory = Module._malloc(size);
        try {
            Module.stringToUTF8(value, memory, size);
            return entry(memory);
        } finally {
            Module._free(memory);
        }
    }

    function print(text) {
        log.push(text);
        console.log(text);
    }

    function setStatus(text) {
        // the loader says "Downloading data... (done/total)"
        const m = /\((\d+(?:\.\d+)?)\/(\d+(?:\.\d+)?)\)/.exec(text || "");
        if (m && Number(m[2]) > 0) progressBar.style.width = Math.round(100 * Number(m[1]) / Number(m[2])) + "%";
        if (text) statusText.textContent = text.replace(/\s*\(.*\)\s*$/, "").replace("...", "…");
    }

    function showStopped(text) {
        document.getElementById("stopped-text").textContent = text;
        document.getElementById("stopped").classList.remove("hidden");
    }
    document.getElementById("again").addEventListener("click", () => location.reload());

    // ---- progress kept in IndexedDB ----
    function tellStorage(reason) {
        if (reason === storageTold) return;
        storageTold = reason;
        if (typeof Module._parkyard_storage_result === "function") callWithText(Module._parkyard_storage_result, reason);
    }

    function storageReason(error) {
        const name = (error && (error.name || (error.target && error.target.error && error.target.error.name))) || "";
        if (/Quota/i.test(name)) return "the browser's storage is full";
        return "the browser refuses to keep it";
    }

    function copyToStorage() {
        syncing = true;
        syncAgain = false;
        FS.syncfs(false, error => {
            syncing = false;
            if (error) console.warn("progress not kept: " + (error.name || error));
            tellStorage(error ? storageReason(error) : "");
            if (syncAgain) {
                copyToStorage();
                return;
            }
            const waiters = persistWaiters;
            persistWaiters = [];
            waiters.forEach(resolve => resolve());
        });
    }

    // ---- the program's arguments, from the address; only these, each checked ----
    const args = [];
    const choices = { adverts: /^(on|off|always)$/, mode: /^[A-Za-z_]{1,24}$/, level: /^\d{1,3}$/,
                      "device-ram": /^\d{1,6}$/ };
    for (const [name, pattern] of Object.entries(choices)) {
        const value = query.get(name);
        if (value === null) continue;
        if (pattern.test(value)) args.push("--" + name, value);
        else print("page: ignored " + name + "=" + value);
    }
    if (query.get("verbose") === "1") args.push("--verbose");

    // A script comes only from this page's own server, by a plain relative path.
    let scriptFetch = null;
    const scriptPath = query.get("script");
    if (scriptPath !== null) {
        const url = new URL(scriptPath, location.href);
        if (!/^[\w\-./]+$/.test(scriptPath) || scriptPath.includes("..") || scriptPath.startsWith("/") ||
            url.origin !== location.origin) {
            print("page: refused the script " + scriptPath + ": only a relative path on this server");
        } else {
            args.push("--script", SCRIPT_FILE);
            scriptFetch = fetch(url).then(r => {
                if (!r.ok) throw new Error("HTTP " + r.status);
                return r.text();
            });
        }
    }

    // ---- the program ----
    window.Module = {
        canvas,
        arguments: args,
        print,
        printErr: print,
        setStatus,
        preRun: [() => {
            FS.mkdir(PROGRESS_FOLDER);
            FS.mkdir("/shots");
            // without IndexedDB (some private windows) the progress lasts only while the page is open
            let indexedDB = null;
            try {
                indexedDB = window.indexedDB;
            } catch (e) {
                indexedDB = null;
            }
            if (!indexedDB) {
                print("page: the browser keeps no storage for this page; progress lasts until it closes");
                unreadStorage = "the browser refuses to keep it";
            } else {
                FS.mount(IDBFS, {}, PROGRESS_FOLDER);
                addRunDependency("progress");
                FS.syncfs(true, error => {
                    if (error) {
                        print("page: the stored progress cannot be read: " + (error.name || error));
                        unreadStorage = storageReason(error);
                    }
                    removeRunDependency("progress");
                });
            }
            if (scriptFetch) {
                addRunDependency("script");
                scriptFetch.then(text => FS.writeFile(SCRIPT_FILE, text),
                                 error => print("page: cannot fetch the script " + scriptPath + ": " + error.message))
                    .finally(() => removeRunDependency("script"));
            }
        }],
        onRuntimeInitialized() {
            parkyard.marks.ready = performance.now();
            // the drives' package says it is done by removing its run dependency
            const removeRunDependency = Module.removeRunDependency;
            Module.removeRunDependency = id => {
                removeRunDependency(id);
                if (String(id).includes("records.data")) {
                    parkyard.marks.records = performance.now();
                    Module._parkyard_records_loaded();
                }
            };
        },
        onAbort(what) {
            parkyard.exitStatus = 3;
            print("page: the game stopped: " + what);
            showStopped("Something went wrong. Reload the page to play again.");
        },
    };

    // ---- the AI car's drives: their own package, fetched once the menu shows ----
    let recordsAsked = false;
    function loadRecordsLater() {
        if (recordsAsked) return;
        recordsAsked = true;
        const script = document.createElement("script");
        script.src = "records.js";
        script.onerror = () => print("page: the AI car's drives cannot be loaded; the race has no opponent");
        document.body.appendChild(script);
    }

    // ---- sound, full screen and landscape on the first touch (browsers want a gesture) ----
    function firstGesture(event) {
        const audio = Module.SDL2 && Module.SDL2.audioContext;
        if (audio && audio.state === "suspended") audio.resume();
        const phone = matchMedia("(pointer: coarse)").matches;
        if (phone && event.type !== "keydown" && !document.fullscreenElement && document.documentElement.requestFullscreen) {
            document.documentElement.requestFullscreen({ navigationUI: "hide" })
                .then(() => screen.orientation && screen.orientation.lock && screen.orientation.lock("landscape"))
                .catch(() => {});
        }
    }
    for (const type of ["pointerdown", "touchend", "keydown"])
        window.addEventListener(type, firstGesture, { capture: true, passive: true });

    // nothing scrolls, zooms or opens a menu under a finger
    for (const type of ["gesturestart", "gesturechange", "contextmenu"])
        document.addEventListener(type, e => e.preventDefault());
    document.addEventListener("touchmove", e => e.preventDefault(), { passive: false });

    // the last writes reach IndexedDB before a tab closes or the page goes to the background
    document.addEventListener("visibilitychange", () => {
        if (document.visibilityState === "hidden" && window.FS) parkyard.persist();
    });

    // ---- offline: the build cached by a service worker, once the game is running ----
    if ("serviceWorker" in navigator && !query.has("script") && location.protocol !== "file:") {
        window.addEventListener("load", () => {
            setTimeout(() => navigator.serviceWorker.register("sw.js").catch(e => console.warn("no offline copy: " + e)), 8000);
        });
    }

    const program = document.createElement("script");
    program.src = "parkyard.js";
    program.onerror = () => setStatus("The game could not be loaded. Check the connection and reload.");
    document.body.appendChild(program);
})();
