# Built-in settings of the application: the build constants and the maker's addresses. Every value is
# compiled into one generated header (BuildSettings.h). Point the addresses elsewhere at configure
# time, e.g. -DVESK_PANEL_API_URL=http://127.0.0.1:8091/api for a local demo account server; tests
# inject their own values at run time instead.

# Build constants. The build number is what the account server compares versions by.
set(VESK_VERSION_NAME "1.3.0")
set(VESK_BUILD_NUMBER 4)
# A test build may carry another number (-DVESK_BUILD_NUMBER=5: the update check under Wine).
if(DEFINED CACHE{VESK_BUILD_NUMBER})
  set(VESK_BUILD_NUMBER "$CACHE{VESK_BUILD_NUMBER}")
endif()

set(VESK_PANEL_API_URL "https://api.vesktv.app/api" CACHE STRING
  "Address of the account server's API (application details, maintenance)")
set(VESK_WEB_DOMAIN "vesktv.app" CACHE STRING
  "The maker's web domain, shown to the user")
set(VESK_WEB_PAGE_URL "https://vesktv.app/login.php" CACHE STRING
  "The maker's web page, opened for manual downloads")
set(VESK_DOWNLOAD_HOSTS "vesktv.app;www.vesktv.app;downloads.vesktv.app" CACHE STRING
  "The three hosts from which installers are downloaded and started automatically")
set(VESK_INSTALLER_PUBLISHER "Vesk TV" CACHE STRING
  "Name on the code-signing certificate that every downloaded installer must carry")

# The values end up in C++ string literals: refuse characters that would need escaping.
foreach(setting VESK_VERSION_NAME VESK_PANEL_API_URL VESK_WEB_DOMAIN VESK_WEB_PAGE_URL VESK_INSTALLER_PUBLISHER)
  if("${${setting}}" MATCHES "[\"\\\\\n]")
    message(FATAL_ERROR "${setting} must not contain quotes, backslashes or line breaks")
  endif()
endforeach()
if(NOT VESK_BUILD_NUMBER MATCHES "^[0-9]+$")
  message(FATAL_ERROR "VESK_BUILD_NUMBER must be a whole number")
endif()

list(LENGTH VESK_DOWNLOAD_HOSTS host_count)
if(NOT host_count EQUAL 3)
  message(FATAL_ERROR "VESK_DOWNLOAD_HOSTS must name exactly three hosts")
endif()
set(VESK_DOWNLOAD_HOSTS_CXX "")
foreach(host ${VESK_DOWNLOAD_HOSTS})
  # Compared with the lower-cased host of an address, so the setting is kept in lower case.
  if(NOT host MATCHES "^[a-z0-9.-]+$")
    message(FATAL_ERROR "VESK_DOWNLOAD_HOSTS: '${host}' is no lower-case host name")
  endif()
  string(APPEND VESK_DOWNLOAD_HOSTS_CXX "\"${host}\", ")
endforeach()
string(REGEX REPLACE ", $" "" VESK_DOWNLOAD_HOSTS_CXX "${VESK_DOWNLOAD_HOSTS_CXX}")

set(VESK_GENERATED_DIR "${CMAKE_BINARY_DIR}/generated")
configure_file("${CMAKE_SOURCE_DIR}/src/core/BuildSettings.h.in" "${VESK_GENERATED_DIR}/BuildSettings.h" @ONLY)
