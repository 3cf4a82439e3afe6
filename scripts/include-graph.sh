#!/bin/bash
# Prints which folder of src/ includes which (from its #include "..." lines),
# one edge a line with the number of include lines behind it, then the
# folders that include each other round a cycle, with the edges among them.
set -euo pipefail
cd "$(dirname "$0")/.."

# "including-folder included-folder" for every #include "..." that names a
# file of src/ (beside the including file first, as the compiler looks).
edges() {
  local file dir name
  while IFS= read -r file; do
    dir=$(dirname "$file")
    sed -nE 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"([^"]+)".*/\1/p' "$file" |
      while IFS= read -r name; do
        if [ -f "$dir/$name" ]; then
          echo "$dir $(dirname "$(realpath --relative-to=. "$dir/$name")")"
        elif [ -f "src/$name" ]; then
          echo "$dir $(dirname "src/$name")"
        fi
      done
  done < <(find src -type f \( -name '*.cpp' -o -name '*.h' \) | sort)
}

edges | awk '$1 != $2' | sort | uniq -c | awk '
  { count[$2 SUBSEP $3] = $1; print $2 " -> " $3 " " $1
    if (!($2 in seen)) { seen[$2] = 1; nodes[++n] = $2 }
    if (!($3 in seen)) { seen[$3] = 1; nodes[++n] = $3 }
    out[$2] = out[$2] " " $3 }
  # Tarjan: the strongly connected components; any with two folders or more is a cycle.
  function visit(v,   i, k, w, list) {
    index_of[v] = low[v] = ++counter; stack[++top] = v; on_stack[v] = 1
    k = split(out[v], list, " ")
    for (i = 1; i <= k; i++) {
      w = list[i]
      if (!(w in index_of)) { visit(w); if (low[w] < low[v]) low[v] = low[w] }
      else if (on_stack[w] && index_of[w] < low[v]) low[v] = index_of[w]
    }
    if (low[v] == index_of[v]) {
      components++; size = 0
      do { w = stack[top--]; on_stack[w] = 0; component[w] = components; size++ } while (w != v)
      component_size[components] = size
    }
  }
  END {
    for (i = 1; i <= n; i++) if (!(nodes[i] in index_of)) visit(nodes[i])
    cycles = 0
    for (c = 1; c <= components; c++) {
      if (component_size[c] < 2) continue
      cycles++; members = ""; inside = ""
      for (i = 1; i <= n; i++) if (component[nodes[i]] == c) members = members " " nodes[i]
      for (key in count) {
        split(key, pair, SUBSEP)
        if (component[pair[1]] == c && component[pair[2]] == c)
          inside = inside "    " pair[1] " -> " pair[2] " " count[key] "\n"
      }
      print "cycle:" members
      printf "%s", inside | "sort"; close("sort")
    }
    if (cycles == 0) print "no cycles between folders"
  }'
