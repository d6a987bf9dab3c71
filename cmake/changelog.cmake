# The changelog in Debian's format, newest entry first: each entry opens with "doublonix (VERSION) …", lists
# its changes as "  * " items, whose lines go on indented, and closes with " -- NAME <ADDRESS>  DATE". Its
# latest entry is the release being built: it must name the project's version, and it takes the release's
# date, which the committed file cannot know.
#
# The changelog is in English, as Debian reads it. Its French, which the AppStream history gives beside the
# English as the translation a French desktop shows, is a file of notes of its own: the same entries in the
# same order, each opened by its "doublonix (VERSION)" line alone and holding the entry's items one for one,
# written as the changelog writes them, with no closing line; lines that start with "#" are the file's own
# comments. A changelog entry without its French, or whose items the French no longer matches one for one,
# stops the build, so that no release ships with notes a French reader does not have.

# doublonix_read_release_notes(FILE PREFIX): reads the notes FILE into PREFIX_VERSIONS, the entries'
# versions in order, PREFIX_N_COUNT, how many items the Nth entry (from 0) has, and PREFIX_N_I, its Ith
# item (from 0) as XML's text: one variable each, as a text may hold the ";" that would split a list.
function(doublonix_read_release_notes file prefix)
  file(STRINGS ${file} lines ENCODING UTF-8)
  set(versions)
  set(entry -1)
  set(count 0)
  set(item "")
  macro(close_note)
    if(NOT item STREQUAL "")
      doublonix_xml_text(item "${item}")
      set(${prefix}_${entry}_${count} "${item}" PARENT_SCOPE)
      math(EXPR count "${count} + 1")
      set(item "")
    endif()
  endmacro()
  macro(close_notes_entry)
    close_note()
    if(entry GREATER_EQUAL 0)
      set(${prefix}_${entry}_COUNT ${count} PARENT_SCOPE)
    endif()
    set(count 0)
  endmacro()
  foreach(line IN LISTS lines)
    if(line MATCHES "^doublonix \\(([^)]+)\\)$")
      close_notes_entry()
      list(APPEND versions ${CMAKE_MATCH_1})
      math(EXPR entry "${entry} + 1")
    elseif(line MATCHES "^  \\* (.*)$" AND entry GREATER_EQUAL 0)
      close_note()
      set(item "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^    (.*)$" AND NOT item STREQUAL "")
      string(APPEND item " ${CMAKE_MATCH_1}")
    elseif(NOT line STREQUAL "" AND NOT line MATCHES "^#")
      message(FATAL_ERROR "${file}: a line that is none of an entry's: \"${line}\"")
    endif()
  endforeach()
  close_notes_entry()
  set(${prefix}_VERSIONS "${versions}" PARENT_SCOPE)
endfunction()

# doublonix_xml_text(OUT TEXT): TEXT as XML's text.
function(doublonix_xml_text out text)
  string(REPLACE "&" "&amp;" text "${text}")
  string(REPLACE "<" "&lt;" text "${text}")
  string(REPLACE ">" "&gt;" text "${text}")
  set(${out} "${text}" PARENT_SCOPE)
endfunction()

# doublonix_read_changelog(FILE FRENCH VERSION DATE TIME): reads FILE, whose latest entry is VERSION
# released on DATE (YYYY-MM-DD) at TIME (as the changelog writes times), and FRENCH, its notes in French,
# and sets DOUBLONIX_APPSTREAM_RELEASES, the <release> elements of AppStream's history, one per entry, each
# item in English followed by its French, and DOUBLONIX_RELEASED_CHANGELOG, the text of the changelog as
# released, for doublonix_write_changelog().
function(doublonix_read_changelog file french version release_date release_time)
  doublonix_read_release_notes(${french} french)
  list(LENGTH french_VERSIONS french_entries)
  file(STRINGS ${file} lines ENCODING UTF-8)
  set(entries 0)
  set(released)
  set(releases)
  set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
  set(item "")
  # appstream_item(): closes the item being read, as an item of an AppStream list, with its French after it.
  macro(appstream_item)
    if(NOT item STREQUAL "")
      if(items EQUAL french_${entries}_COUNT)
        message(FATAL_ERROR "${french}: version ${entry_version} has fewer items than ${file} gives it")
      endif()
      doublonix_xml_text(item "${item}")
      string(APPEND notes "          <li>${item}</li>\n"
                          "          <li xml:lang=\"fr\">${french_${entries}_${items}}</li>\n")
      math(EXPR items "${items} + 1")
      set(item "")
    endif()
  endmacro()
  foreach(line IN LISTS lines)
    if(line MATCHES "^doublonix \\(([^)]+)\\) ")
      set(entry_version ${CMAKE_MATCH_1})
      if(entries EQUAL 0 AND NOT entry_version STREQUAL version)
        message(FATAL_ERROR "${file}: its latest entry is version ${entry_version}, the project's is ${version}")
      endif()
      set(french_version "none")
      if(entries LESS french_entries)
        list(GET french_VERSIONS ${entries} french_version)
      endif()
      if(NOT french_version STREQUAL entry_version)
        message(FATAL_ERROR "${french}: where ${file} has version ${entry_version}, it has ${french_version}: "
                            "each entry of the changelog has its French, in the same order")
      endif()
      set(notes)
      set(items 0)
    elseif(line MATCHES "^  \\* (.*)$")
      appstream_item()
      set(item "${CMAKE_MATCH_1}")
    elseif(line MATCHES "^    (.*)$")
      string(APPEND item " ${CMAKE_MATCH_1}")
    elseif(line MATCHES "^ -- (.+>)  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
      set(signature "${CMAKE_MATCH_1}")
      set(day ${CMAKE_MATCH_2})
      set(month_name ${CMAKE_MATCH_3})
      set(year ${CMAKE_MATCH_4})
      appstream_item()
      if(items LESS french_${entries}_COUNT)
        message(FATAL_ERROR "${french}: version ${entry_version} has more items than ${file} gives it")
      endif()
      if(entries EQUAL 0)
        set(date ${release_date})
        set(line " -- ${signature}  ${release_time}")
      else()
        list(FIND months ${month_name} month)
        if(month EQUAL -1)
          message(FATAL_ERROR "${file}: \"${month_name}\" is not a month's name, in \"${line}\"")
        endif()
        math(EXPR month "${month} + 1")
        string(REGEX REPLACE "^([0-9])$" "0\\1" month ${month})
        string(REGEX REPLACE "^([0-9])$" "0\\1" day ${day})
        set(date ${year}-${month}-${day})
      endif()
      string(APPEND releases
        "    <release version=\"${entry_version}\" date=\"${date}\">\n"
        "      <description>\n        <ul>\n${notes}        </ul>\n      </description>\n    </release>\n")
      math(EXPR entries "${entries} + 1")
    elseif(NOT line STREQUAL "")
      message(FATAL_ERROR "${file}: a line that is none of an entry's: \"${line}\"")
    endif()
    string(APPEND released "${line}\n")
  endforeach()
  if(entries EQUAL 0)
    message(FATAL_ERROR "${file}: no entry closed by its \" -- NAME <ADDRESS>  DATE\" line")
  endif()
  if(french_entries GREATER entries)
    list(GET french_VERSIONS ${entries} french_version)
    message(FATAL_ERROR "${french}: version ${french_version} is no entry of ${file}")
  endif()
  string(STRIP "${releases}" releases)
  set(DOUBLONIX_APPSTREAM_RELEASES "${releases}" PARENT_SCOPE)
  set(DOUBLONIX_RELEASED_CHANGELOG "${released}" PARENT_SCOPE)
endfunction()

# doublonix_write_changelog(OUTPUT): the changelog as released; written only when it changes, so that a
# configure leaves what depends on it built.
function(doublonix_write_changelog output)
  file(WRITE ${output}.new "${DOUBLONIX_RELEASED_CHANGELOG}")
  configure_file(${output}.new ${output} COPYONLY)
endfunction()
