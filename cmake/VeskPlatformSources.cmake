# vesk_keep_own_platform_sources(VAR): drops from the list VAR the platform files of the other operating
# system (Name_win.cpp on Windows only, Name_posix.cpp everywhere else).
function(vesk_keep_own_platform_sources var)
  set(sources ${${var}})
  if(WIN32)
    list(FILTER sources EXCLUDE REGEX "_posix\\.cpp$")
  else()
    list(FILTER sources EXCLUDE REGEX "_win\\.cpp$")
  endif()
  set(${var} ${sources} PARENT_SCOPE)
endfunction()
