#!/usr/bin/env bash
# The layer rule: platform < store < shell < address < calendar < notes < budget <
# importers < app. A folder may include headers of its own layer and of the layers below
# it, never of one above. Prints every include that breaks the rule as file:line: text and
# fails when there is one. Run by the build (target layer_check) and so by CI.
set -euo pipefail
cd "$(dirname "$0")/.."

layers=(platform store shell address calendar notes budget importers app)
status=0
for ((i = 0; i < ${#layers[@]}; ++i)); do
  folder=${layers[i]}
  [ -d "$folder" ] || continue
  higher=("${layers[@]:i+1}")
  [ ${#higher[@]} -gt 0 ] || continue
  pattern="^[[:space:]]*#[[:space:]]*include[[:space:]]*[\"<]($(IFS='|'; echo "${higher[*]}"))/"
  while IFS= read -r hit; do
    echo "layer rule: $folder/ must not include a higher layer: $hit" >&2
    status=1
  done < <(grep -rnE --include='*.cpp' --include='*.h' "$pattern" "$folder" || true)
done
exit $status
