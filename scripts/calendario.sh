#!/usr/bin/env bash
# Runs the built suite with the clock set by libfaketime (the tests and their
# embedded engine see the faked day) at the dates where calendars break:
# 31 December (a month's and a year's last day), the first minutes of
# 1 January, and 28 and 29 February of a leap year. Called by
# `./test --calendario` after the normal run; extra arguments go to ctest
# (e.g. -R Agenda).
set -uo pipefail
cd "$(dirname "$0")/../build" || { echo "Sem pasta build: rode ./test primeiro"; exit 2; }
command -v faketime >/dev/null || { echo "faketime não está instalado"; exit 2; }
export QT_QPA_PLATFORM=offscreen
datas=(
  "2027-12-31 18:00:00"
  "2028-01-01 00:05:00"
  "2028-02-28 12:00:00"
  "2028-02-29 12:00:00"
)
status=0
for d in "${datas[@]}"; do
  saida=$(faketime -f "@$d" ctest -j "$(nproc)" --timeout 300 --output-on-failure "$@" 2>&1)
  resumo=$(grep -E 'tests passed|No tests were found' <<<"$saida" | tail -1)
  echo "$d: ${resumo:-sem resumo}"
  falhas=$(sed -n '/The following tests FAILED/,$p' <<<"$saida" | grep -E '^\s+[0-9]+ - ')
  if [ -n "$falhas" ]; then
    echo "$falhas"
    echo "$saida" > "calendario-${d%% *}.log"
    echo "  (saída completa em build/calendario-${d%% *}.log)"
    status=1
  fi
done
exit $status
