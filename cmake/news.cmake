# NEWS, the newest release first, is where each release's version and day are
# written: the AppStream metadata's releases and the Debian package's
# changelog are made from it, and its newest entry must be this version.
# An entry is a heading line, "Typeglass VERSION (YYYY-MM-DD)", and lines
# indented by two spaces, "  * " beginning each change.
set(TYPEGLASS_NEWS_HEADING "^Typeglass ([^ ]+) \\(([0-9][0-9][0-9][0-9]-[0-9][0-9]-[0-9][0-9])\\)$")
# The changelog script wants the heading's form alone.
if(CMAKE_SCRIPT_MODE_FILE)
    return()
endif()

set(news ${PROJECT_SOURCE_DIR}/NEWS)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${news})
file(STRINGS ${news} headings REGEX "^[^ ]")
if(NOT headings)
    message(FATAL_ERROR "NEWS has no entry; the newest must be this version, ${PROJECT_VERSION}")
endif()
# The AppStream <release> elements, one a line, as NEWS orders them.
set(TYPEGLASS_APPSTREAM_RELEASES "")
foreach(heading IN LISTS headings)
    if(NOT heading MATCHES "${TYPEGLASS_NEWS_HEADING}")
        message(FATAL_ERROR "NEWS: \"${heading}\" is not a heading \"Typeglass VERSION (YYYY-MM-DD)\"")
    endif()
    if(TYPEGLASS_APPSTREAM_RELEASES STREQUAL "" AND NOT CMAKE_MATCH_1 STREQUAL PROJECT_VERSION)
        message(FATAL_ERROR "NEWS: the newest entry is ${CMAKE_MATCH_1}, not this version, ${PROJECT_VERSION}")
    endif()
    string(APPEND TYPEGLASS_APPSTREAM_RELEASES
        "    <release version=\"${CMAKE_MATCH_1}\" date=\"${CMAKE_MATCH_2}\"/>\n")
endforeach()
