; The Korvalin installer: a per-user installation that needs no administrator rights.
; scripts/package.sh compiles it with these defines:
;   VERSION      x.y.z, the CMake project version
;   ARCH         win32 (the product) or win64 (the same code, for the tests under 64-bit Wine)
;   PAYLOAD_DIR  the folder holding exactly the files to install, as in the portable ZIP
;   OUT_FILE     the installer to write
;   SKIN         optional: the name of the example skin file in PAYLOAD_DIR/Skins
;   WITHOUT_WINDOW  optional, for tests only: korvalin.exe is not built yet

!ifndef VERSION | ARCH | PAYLOAD_DIR | OUT_FILE
  !error "define VERSION, ARCH, PAYLOAD_DIR and OUT_FILE (scripts/package.sh does)"
!endif

!if "${ARCH}" == "win32"
  Target x86-unicode
!else if "${ARCH}" == "win64"
  Target amd64-unicode
!else
  !error "ARCH must be win32 or win64"
!endif

!define PRODUCT "Korvalin"
!define PUBLISHER "Vornholt Soft"
!define UNINST_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Korvalin"
!define SHORTCUT "$SMPROGRAMS\Korvalin.lnk"

Name "${PRODUCT}"
OutFile "${OUT_FILE}"
BrandingText "${PRODUCT} ${VERSION}"
SetCompressor /SOLID lzma
ManifestDPIAware true

; Per user: no UAC prompt, the user's own program folder and Start menu, HKCU only.
RequestExecutionLevel user
InstallDir "$LOCALAPPDATA\Programs\Korvalin"
InstallDirRegKey HKCU "${UNINST_KEY}" "InstallLocation"

VIProductVersion "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductName" "${PRODUCT}"
VIAddVersionKey /LANG=1033 "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=1033 "FileDescription" "${PRODUCT} Setup"
VIAddVersionKey /LANG=1033 "FileVersion" "${VERSION}.0"
VIAddVersionKey /LANG=1033 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=1033 "LegalCopyright" "Copyright (C) 2026 ${PUBLISHER}"

!include "MUI2.nsh"
!include "FileFunc.nsh"

!define MUI_ABORTWARNING
!define MUI_WELCOMEPAGE_TEXT "Setup will install Korvalin ${VERSION}, which converts iFly flight plans into FS9 flight plans.$\r$\n$\r$\nKorvalin is installed for your user account only and needs no administrator rights.$\r$\n$\r$\nClick Next to continue."
!insertmacro MUI_PAGE_WELCOME
!insertmacro MUI_PAGE_LICENSE "${PAYLOAD_DIR}/LICENSE.txt"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!ifndef WITHOUT_WINDOW
  !define MUI_FINISHPAGE_RUN "$INSTDIR\korvalin.exe"
  !define MUI_FINISHPAGE_RUN_TEXT "Start Korvalin"
!endif
!define MUI_FINISHPAGE_SHOWREADME "$INSTDIR\README.txt"
!define MUI_FINISHPAGE_SHOWREADME_NOTCHECKED
!insertmacro MUI_PAGE_FINISH

!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES

!insertmacro MUI_LANGUAGE "English"

Function .onInit
  SetShellVarContext current
FunctionEnd

Function un.onInit
  SetShellVarContext current
FunctionEnd

Section "Korvalin" SecMain
  SectionIn RO
  SetOutPath "$INSTDIR"
!ifndef WITHOUT_WINDOW
  File "${PAYLOAD_DIR}/korvalin.exe"
!endif
  File "${PAYLOAD_DIR}/korvalin-cli.exe"
  File "${PAYLOAD_DIR}/README.txt"
  File "${PAYLOAD_DIR}/LICENSE.txt"
!ifdef SKIN
  SetOutPath "$INSTDIR\Skins"
  File "${PAYLOAD_DIR}/Skins/${SKIN}"
  SetOutPath "$INSTDIR"
!endif
  WriteUninstaller "$INSTDIR\uninstall.exe"

  ; The shortcut starts the window in the installation folder (the current out path).
!ifndef WITHOUT_WINDOW
  CreateShortcut "${SHORTCUT}" "$INSTDIR\korvalin.exe" "" "$INSTDIR\korvalin.exe" 0 \
    SW_SHOWNORMAL "" "Convert iFly flight plans into FS9 flight plans"
  !define DISPLAY_ICON "$INSTDIR\korvalin.exe"
!else
  !define DISPLAY_ICON "$INSTDIR\uninstall.exe"
!endif

  ; The Add/Remove Programs entry of this user.
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayName" "${PRODUCT}"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINST_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINST_KEY}" "DisplayIcon" "${DISPLAY_ICON}"
  WriteRegStr HKCU "${UNINST_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINST_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINST_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINST_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINST_KEY}" "NoRepair" 1
  ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
  IntFmt $0 "0x%08X" $0
  WriteRegDWORD HKCU "${UNINST_KEY}" "EstimatedSize" "$0"
SectionEnd

; Removes what the installer put there. Files the pilot added to the folder stay, and so do
; the folder and Skins\ then. The airport tables and settings.ini live in the common
; application data folder, shared with the portable copies, and stay too.
Section "Uninstall"
  Delete "${SHORTCUT}"
  Delete "$INSTDIR\korvalin.exe"
  Delete "$INSTDIR\korvalin-cli.exe"
  Delete "$INSTDIR\README.txt"
  Delete "$INSTDIR\LICENSE.txt"
!ifdef SKIN
  Delete "$INSTDIR\Skins\${SKIN}"
!endif
  RMDir "$INSTDIR\Skins"
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR"
  DeleteRegKey HKCU "${UNINST_KEY}"
SectionEnd
