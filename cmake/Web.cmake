# The browser build (emscripten, from the web preset): the game program as WebAssembly with its
# data packed beside it. The libraries come from scripts/web-deps.sh, found through the preset's
# prefix. The program finds its data in a packed file system, at the same paths on every machine.
set(PARKYARD_RUNTIME_ASSETS_DIR /assets)
set(PARKYARD_RUNTIME_RESOURCES_DIR /records/Resources)
set(PARKYARD_WEB_FONT_DIR /usr/share/fonts/truetype/dejavu)

# the page's one thread and WebGL 2 leave nothing for a build switch elsewhere to decide
set(CMAKE_CXX_FLAGS_RELEASE "-O2 -DNDEBUG")
set(CMAKE_C_FLAGS_RELEASE "-O2 -DNDEBUG")
# what its standard library lacks of ours, put in front of every source (the header says what)
add_compile_options("SHELL:$<$<COMPILE_LANGUAGE:CXX>:-include ${PROJECT_SOURCE_DIR}/platform/engine/BrowserStdGaps.h>"
                    $<$<COMPILE_LANGUAGE:CXX>:-Wno-deprecated-experimental-coroutine>)
include_directories(SYSTEM ${PROJECT_SOURCE_DIR}/platform/engine/browser_include)

# parkyard_web_program(target): links target as parkyard.js + parkyard.wasm + parkyard.data (the
# data folder and the fonts). The AI car's drives, tens of megabytes, are packed apart by
# scripts/web-site.sh and fetched once the menu shows.
function(parkyard_web_program target)
    set_target_properties(${target} PROPERTIES SUFFIX ".js")
    target_link_options(${target} PRIVATE
        -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
        -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=134217728
        # the frame loops wait for the page's next frame inside the loop (BrowserPage::EndFrame)
        -sASYNCIFY -sASYNCIFY_STACK_SIZE=131072
        -sEXIT_RUNTIME=0 -sENVIRONMENT=web -sFORCE_FILESYSTEM=1
        "SHELL:-sEXPORTED_FUNCTIONS=_main,_malloc,_free"
        # what SDL's browser code calls in the runtime without naming it (BrowserPage.cpp names it)
        "SHELL:--js-library ${PROJECT_SOURCE_DIR}/web/library.js"
        "SHELL:-sEXPORTED_RUNTIME_METHODS=FS,UTF8ToString,stringToUTF8,lengthBytesUTF8,addRunDependency,removeRunDependency"
        -lidbfs.js
        "SHELL:--preload-file ${PARKYARD_ASSETS_DIR}@/assets"
        "SHELL:--preload-file ${PARKYARD_WEB_FONT_DIR}/DejaVuSans.ttf@${PARKYARD_WEB_FONT_DIR}/DejaVuSans.ttf"
        "SHELL:--preload-file ${PARKYARD_WEB_FONT_DIR}/DejaVuSans-Bold.ttf@${PARKYARD_WEB_FONT_DIR}/DejaVuSans-Bold.ttf")
    # a change of the packed data links the program again
    file(GLOB_RECURSE packed CONFIGURE_DEPENDS ${PARKYARD_ASSETS_DIR}/*)
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${packed})
endfunction()
