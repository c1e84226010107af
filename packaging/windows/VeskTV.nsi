; The Windows installer of Vesk TV, made by makensis from the program folder (scripts/windows-installer).
; A per-user install under %LOCALAPPDATA%\Programs\Vesk TV: no administrator rights, a Start-menu entry,
; an uninstaller registered under the current user. It understands the switches the program's updater
; passes (/VERYSILENT /SUPPRESSMSGBOXES /NORESTART /CLOSEAPPLICATIONS /SP-) as well as NSIS's own /S:
; silent, no page, no message box, the running Vesk TV closed first, and started again at the end.
;
; The new files are written beside the installed ones first and swapped in at the end, so an installer
; that cannot write its folder or fills the disk leaves the installed version as it was.
;
; makensis -DBUNDLE=<folder> -DICON=<file.ico> -DVERSION=1.3.0 -DBUILD=4 -DOUTFILE=<installer.exe> -DLICENSES=<file>
;   VeskTV.nsi

Unicode true
Target amd64-unicode
ManifestDPIAware true
RequestExecutionLevel user
SetCompressor /SOLID lzma

!include MUI2.nsh
!include FileFunc.nsh
!include LogicLib.nsh
!include WinMessages.nsh

!define PRODUCT "Vesk TV"
!define PUBLISHER "Vesk TV"
!define PROGRAM "VeskTV.exe"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Vesk TV"
; Where the program keeps the user's settings, favourites and resume positions.
!define DATA_FOLDER "$APPDATA\Vesk TV"

Name "${PRODUCT}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\${PRODUCT}"
BrandingText "${PRODUCT} ${VERSION}"

VIProductVersion "${VERSION}.${BUILD}"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} installer"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}+${BUILD}"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}+${BUILD}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "${PUBLISHER}"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!define MUI_FINISHPAGE_RUN "$INSTDIR\${PROGRAM}"
!define MUI_FINISHPAGE_RUN_TEXT "Start ${PRODUCT}"
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${LICENSES}"
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_PAGE_FINISH
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_COMPONENTS
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "English"

Var Launch

; Asks a running Vesk TV to close (its window's close button), waits up to 5 s, then ends it.
!macro CloseRunningProgram un
Function ${un}CloseRunningProgram
  StrCpy $1 0
  loop:
    FindWindow $0 "" "${PRODUCT}"
    ${If} $0 == 0
      Return
    ${EndIf}
    ${If} $1 == 0
      SendMessage $0 ${WM_CLOSE} 0 0 /TIMEOUT=2000
    ${EndIf}
    IntOp $1 $1 + 1
    ${If} $1 > 50
      nsExec::Exec 'taskkill /F /IM ${PROGRAM}'
      Pop $2
      Sleep 500
      Return
    ${EndIf}
    Sleep 100
    Goto loop
FunctionEnd
!macroend
!insertmacro CloseRunningProgram ""
!insertmacro CloseRunningProgram "un."

Function .onInit
  StrCpy $Launch 0
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/VERYSILENT" $1
  ${IfNot} ${Errors}
    SetSilent silent
    StrCpy $Launch 1
  ${EndIf}
  ; Scripted installs that must not start the program afterwards.
  ClearErrors
  ${GetOptions} $0 "/NOLAUNCH" $1
  ${IfNot} ${Errors}
    StrCpy $Launch 0
  ${EndIf}
FunctionEnd

Section "${PRODUCT}" SecProgram
  SectionIn RO
  Call CloseRunningProgram
  ; Everything is written to a folder beside the installed one first.
  StrCpy $0 "$INSTDIR.new"
  RMDir /r "$0"
  ClearErrors
  CreateDirectory "$0"
  SetOutPath "$0"
  ${If} ${Errors}
    MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} could not be installed: the folder $INSTDIR cannot be written." /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
  SetOverwrite on
  ClearErrors
  File /r "${BUNDLE}\*.*"
  WriteUninstaller "$0\Uninstall.exe"
  ${If} ${Errors}
    SetOutPath "$TEMP"
    RMDir /r "$0"
    MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} could not be installed: writing its files failed (is the disk full?). The installed version is unchanged." /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
  ; The swap: the old folder aside, the new one in its place, the old one gone.
  SetOutPath "$TEMP"
  RMDir /r "$INSTDIR.old"
  ClearErrors
  ${If} ${FileExists} "$INSTDIR\*.*"
    Rename "$INSTDIR" "$INSTDIR.old"
    ${If} ${Errors}
      ; A copy on its way out has no window to close but still holds its files: end it, try once more.
      nsExec::Exec 'taskkill /F /IM ${PROGRAM}'
      Pop $2
      Sleep 1000
      ClearErrors
      Rename "$INSTDIR" "$INSTDIR.old"
    ${EndIf}
  ${EndIf}
  ${If} ${Errors}
    RMDir /r "$0"
    MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} could not be updated: it is still running. Close it and run the installer again." /SD IDOK
    SetErrorLevel 3
    Quit
  ${EndIf}
  Rename "$0" "$INSTDIR"
  ${If} ${Errors}
    Rename "$INSTDIR.old" "$INSTDIR"
    MessageBox MB_OK|MB_ICONSTOP "${PRODUCT} could not be installed into $INSTDIR. The installed version is unchanged." /SD IDOK
    SetErrorLevel 2
    Quit
  ${EndIf}
  RMDir /r "$INSTDIR.old"
  SetOutPath "$INSTDIR"

  CreateShortCut "$SMPROGRAMS\${PRODUCT}.lnk" "$INSTDIR\${PROGRAM}" "" "$INSTDIR\${PROGRAM}" 0

  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\${PROGRAM},0"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\Uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\Uninstall.exe" /S'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "URLInfoAbout" "https://vesktv.app/"
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $1 $2 $3
  IntFmt $1 "0x%08X" $1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" "$1"

  ${If} $Launch == 1
    Exec '"$INSTDIR\${PROGRAM}"'
  ${EndIf}
SectionEnd

Section "un.${PRODUCT}" UnSecProgram
  SectionIn RO
  Call un.CloseRunningProgram
  Delete "$SMPROGRAMS\${PRODUCT}.lnk"
  SetOutPath "$TEMP"
  RMDir /r "$INSTDIR"
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd

; Off unless chosen: the user's settings, favourites and resume positions stay for a later install.
Section /o "un.Remove my settings, favourites and resume positions" UnSecData
  RMDir /r "${DATA_FOLDER}"
SectionEnd

Function un.onInit
  ${GetParameters} $0
  ClearErrors
  ${GetOptions} $0 "/REMOVEDATA" $1
  ${IfNot} ${Errors}
    SectionSetFlags ${UnSecData} ${SF_SELECTED}
  ${EndIf}
FunctionEnd
