// Runtime functions the browser build's C++ side needs linked in: SDL's browser code calls these
// without naming them to the linker, so a function of ours names them for it.
mergeInto(LibraryManager.library, {
    parkyard_runtime_needs__deps: ["$autoResumeAudioContext", "$dynCall"],
    parkyard_runtime_needs: function () {},
});
