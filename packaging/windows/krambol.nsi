; SPDX-FileCopyrightText: 2026 The Krambol developers
; SPDX-License-Identifier: MIT
;
; The game's installer, for one user: no administrator rights, a Start-menu entry, an uninstaller.
; The game writes its statistics file f1.stt into the folder it starts in, the installation
; folder, which is the user's own; the uninstaller leaves that file and with it the folder.
;   makensis -INPUTCHARSET UTF8 -DVERSION=<version> -DFILES=<folder of the zip's files>
;            -DOUTFILE=<installer> krambol.nsi
Unicode true
Target amd64-unicode ; 64-bit only Windows (and Wine) cannot start a 32-bit installer
SetCompressor /SOLID lzma
RequestExecutionLevel user

!define NAME "Крамбол"
!define UNINSTALL_KEY "Software\Microsoft\Windows\CurrentVersion\Uninstall\Krambol"

Name "${NAME}"
OutFile "${OUTFILE}"
InstallDir "$LOCALAPPDATA\Programs\Krambol"
InstallDirRegKey HKCU "${UNINSTALL_KEY}" "InstallLocation"

Page directory
Page instfiles
UninstPage uninstConfirm
UninstPage instfiles

Section
  SetOutPath "$INSTDIR"
  File /r "${FILES}\*"
  WriteUninstaller "$INSTDIR\uninstall.exe"
  ; The shortcut starts the game in $INSTDIR, the output folder, where f1.stt then lives.
  CreateShortcut "$SMPROGRAMS\${NAME}.lnk" "$INSTDIR\krambol.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayName" "${NAME}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayVersion" "${VERSION}"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "DisplayIcon" "$INSTDIR\krambol.exe"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "InstallLocation" "$INSTDIR"
  WriteRegStr HKCU "${UNINSTALL_KEY}" "UninstallString" '"$INSTDIR\uninstall.exe"'
  WriteRegStr HKCU "${UNINSTALL_KEY}" "QuietUninstallString" '"$INSTDIR\uninstall.exe" /S'
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoModify" 1
  WriteRegDWORD HKCU "${UNINSTALL_KEY}" "NoRepair" 1
SectionEnd

Section "Uninstall"
  Delete "$SMPROGRAMS\${NAME}.lnk"
  !include "${FILES}.uninstall.nsh" ; Delete lines for exactly the installed files
  Delete "$INSTDIR\uninstall.exe"
  RMDir "$INSTDIR" ; stays while the player's f1.stt is in it
  DeleteRegKey HKCU "${UNINSTALL_KEY}"
SectionEnd
