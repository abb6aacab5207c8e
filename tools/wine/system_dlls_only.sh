#!/usr/bin/env bash
# Fails when a Windows program of a cross build imports a DLL that Windows itself does
# not bring (the C++ run time, winpthread, libgcc), which a user would lack beside the
# .exe; the programs are linked -static for that. oleacc, the system's accessibility,
# is Windows' own too (the window test reads what a screen reader reads through it).
#   tools/wine/system_dlls_only.sh OBJDUMP BUILD_DIR
set -euo pipefail
objdump=$1
dir=$2
system='^(kernel32|msvcrt|ntdll|user32|gdi32|advapi32|shell32|shlwapi|comctl32|comdlg32|ole32|oleaut32|uxtheme|dwmapi|imm32|winmm|version|ws2_32|bcrypt|hhctrl|oleacc)\.dll$'
status=0
count=0
while IFS= read -r -d '' exe; do
  count=$((count + 1))
  while read -r dll; do
    if ! [[ ${dll,,} =~ $system ]]; then
      echo "${exe#"$dir"/} imports $dll"
      status=1
    fi
  done < <("$objdump" -p "$exe" | sed -n 's/^[[:space:]]*DLL Name: //p')
done < <(find "$dir" \( -path "$dir/wineprefix" -o -name CMakeFiles \) -prune -o -name '*.exe' -print0)
if ((count == 0)); then
  echo "no program in $dir"
  exit 1
fi
((status == 0)) && echo "$count programs import only the system's DLLs"
exit "$status"
