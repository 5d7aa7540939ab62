; SPDX-FileCopyrightText: 2026 The Krambol developers
; SPDX-License-Identifier: MIT
;
; The game's installer, for one user: no administrator rights, a Start-menu entry, an uninstaller.
; The game writes its statistics file f1.stt into the folder it starts in, the installation
; folder, which is the user's own; the uninstaller leaves that file and with it the folder.
;   makensis -INPUTCHARSET UTF8 -DFILES=<folder of the zip's files> -DBUILD=<build folder>
;            -DOUTFILE=<installer> krambol.nsi
Unicode true
Target amd64-unicode ; 64-bit only Windows (and Wine) cannot start a 32-bit installer
SetCompressor /SOLID lzma
RequestExecutionLevel user
!include "${BUILD}\installer.nsh" ; VERSION, VERSION_QUAD, PUBLISHER, COPYRIGHT, ICON
!include "MUI2.nsh"

!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Krambol"

Name "$(NAME)"
; The footer names the game, not the tool that made the installer.
BrandingText "$(NAME) ${VERSION}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Krambol"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

!define MUI_ICON "${ICON}"
!define MUI_UNICON "${ICON}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
; The first language is the one shown where the system's is none of them.
!insertmacro MUI_LANGUAGE "English"
!insertmacro MUI_LANGUAGE "Russian"
; The game's name in each language, as its desktop entry and AppStream entry give it.
LangString NAME ${LANG_ENGLISH} "Krambol"
LangString NAME ${LANG_RUSSIAN} "Крамбол"
!define NAME_RU "Крамбол"

; The installer's own file properties, in both its languages.
VIProductVersion "${VERSION_QUAD}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductName" "${NAME_RU}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "FileDescription" "Установка игры ${NAME_RU}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_RUSSIAN} "LegalCopyright" "${COPYRIGHT}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductName" "Krambol"
VIAddVersionKey /LANG=${LANG_ENGLISH} "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "FileDescription" "Krambol setup"
VIAddVersionKey /LANG=${LANG_ENGLISH} "CompanyName" "${PUBLISHER}"
VIAddVersionKey /LANG=${LANG_ENGLISH} "LegalCopyright" "${COPYRIGHT}"

Section
  SetOutPath "$INSTDIR"
  File /r "${FILES}\*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; The shortcut starts the game in $INSTDIR, the output folder, where f1.stt then lives.
  CreateShortcut "$SMPROGRAMS\$(NAME).lnk" "$INSTDIR\krambol.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "$(NAME)"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "Publisher" "${PUBLISHER}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\krambol.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
  SectionGetSize 0 $0 ; KiB, what the files above take
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "EstimatedSize" $0
SectionEnd

Section "Uninstall"
  ; The entry has the name in the installer's language, which the uninstaller need not share.
  Delete "$SMPROGRAMS\Krambol.lnk"
  Delete "$SMPROGRAMS\${NAME_RU}.lnk"
  !include "${FILES}.uninstall.nsh" ; Delete lines for exactly the installed files
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR" ; stays while the player's f1.stt is in it
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
