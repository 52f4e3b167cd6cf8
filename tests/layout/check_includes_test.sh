#!/usr/bin/env bash
# tools/check-includes.sh on tiny trees of one file each, with the project's own table: what
# it must refuse (and how it says so), what it must let through, and tables it must refuse.
set -u
SOURCE=$(cd "$1" && pwd)
CHECK="$SOURCE/tools/check-includes.sh"
GRAPH="$SOURCE/tools/include-graph.txt"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() {
    echo "FAIL: $*" >&2
    failures=$((failures + 1))
}

# A tree holding one file whose third line is the include; prints the check's output, then
# its status on a line of its own.
run_one() {
    local file=$1 include=$2 tree
    tree=$(mktemp -d "$scratch/tree.XXXX")
    mkdir -p "$tree/$(dirname "$file")" "$tree/platform"
    printf '// made up\n\n#include %s\n' "$include" >"$tree/$file"
    "$CHECK" "$tree" "$GRAPH" 2>&1
    echo "status $?"
}

# file | include | the line the check must print ("" when the include is allowed)
cases=(
    'platform/window/Window.h|"platform/controls/Menu.h"|platform/window/Window.h:3: window -> controls is not allowed'
    'platform/backend/FontEngine.h|"platform/gdi/Gdi.h"|platform/backend/FontEngine.h:3: backend -> gdi is not allowed'
    'platform/HostTypes.cpp|"platform/gdi/Rects.h"|platform/HostTypes.cpp:3: base -> gdi is not allowed'
    'platform/backend/sdl/SdlDisplay.cpp|"platform/window/Window.h"|platform/backend/sdl/SdlDisplay.cpp:3: sdl -> window is not allowed'
    'platform/services/Sound.cpp|"platform/backend/virtual/VirtualAudio.h"|platform/services/Sound.cpp:3: services -> virtual is not allowed'
    'platform/backend/Display.h|"platform/backend/sdl/SdlDisplay.h"|platform/backend/Display.h:3: backend -> sdl is not allowed'
    'platform/window/Windows.cpp|"platform/window/Testing.cpp"|platform/window/Windows.cpp:3: window -> testing is not allowed'
    'toolkit/Form.cpp|"framework/FormGames.h"|toolkit/Form.cpp:3: toolkit -> framework is not allowed'
    'assets/PictureCache.cpp|"toolkit/Drawing.h"|assets/PictureCache.cpp:3: assets -> toolkit is not allowed'
    'forms/FormNamePlayer.cpp|"framework/FormGames.h"|forms/FormNamePlayer.cpp:3: forms -> framework is not allowed'
    'platform/gdi/Gdi.cpp|"toolkit/Drawing.h"|platform/gdi/Gdi.cpp:3: platform -> toolkit is not allowed'
    'game/main.cpp|"platform/backend/Devices.h"|game/main.cpp:3: game -> backend is not allowed'
    'game/main.cpp|"platform/window/WindowState.h"|game/main.cpp:3: game -> platform/window/WindowState.h is not allowed'
    'platform/controls/Menu.cpp|"platform/window/WindowState.h"|'
    'game/main.cpp|"tests/common/TestHome.h"|game/main.cpp:3: game -> "tests/common/TestHome.h" is outside the graph'
    'framework/Joystick.cpp|<SDL.h>|framework/Joystick.cpp:3: framework -> <SDL.h> is not allowed'
    'platform/backend/sdl/SdlFont.cpp|<SDL_ttf.h>|'
    'platform/window/Testing.cpp|"platform/backend/virtual/VirtualDisplay.h"|'
    'platform/backend/Devices.cpp|"platform/backend/sdl/SdlBackend.h"|'
    'platform/backend/virtual/WithoutSdl.cpp|"platform/backend/Devices.h"|'
    'platform/controls/Edit.cpp|"platform/backend/Display.h"|'
    'platform/gdi/Text.cpp|"platform/services/Files.h"|'
    'toolkit/GUIElement.cpp|"assets/TextUtil.h"|'
    'game/main.cpp|"resources/EmbeddedResources.h"|'
    'assets/ExpectedChecksum.cpp|"ExpectedChecksums.inc"|'
    'game/main.cpp|   <vector>|'
    'platform/window/Input.cpp|  #  include "platform/controls/Controls.h"|platform/window/Input.cpp:3: window -> controls is not allowed'
)
for row in "${cases[@]}"; do
    IFS='|' read -r file include expected <<<"$row"
    if [[ "$include" == *'#'* ]]; then
        # The include written with its own spacing: the whole line as given.
        tree=$(mktemp -d "$scratch/tree.XXXX")
        mkdir -p "$tree/$(dirname "$file")"
        printf '// made up\n\n%s\n' "$include" >"$tree/$file"
        out=$("$CHECK" "$tree" "$GRAPH" 2>&1; echo "status $?")
    else
        out=$(run_one "$file" "$include")
    fi
    if [ -z "$expected" ]; then
        [ "$out" = "status 0" ] || fail "$file including $include should pass, the check said: $out"
    else
        grep -qxF "$expected" <<<"$out" || fail "$file including $include: expected '$expected', got: $out"
        grep -qx 'status 1' <<<"$out" || fail "$file including $include: the check did not fail: $out"
        [ "$(grep -c 'is not allowed\|outside the graph' <<<"$out")" = 1 ] ||
            fail "$file including $include: not exactly the one edge reported: $out"
    fi
done

# A commented-out include is not an edge.
tree=$(mktemp -d "$scratch/tree.XXXX")
mkdir -p "$tree/platform/window"
printf '// #include "platform/controls/Menu.h"\n' >"$tree/platform/window/Window.h"
out=$("$CHECK" "$tree" "$GRAPH" 2>&1) || fail "a commented include was taken as one: $out"

# Tables the check refuses, with the row that is wrong.
bad_table() {
    local name=$1 expected=$2 table="$scratch/$1.txt"
    cat >"$table"
    out=$("$CHECK" "$tree" "$table" 2>&1)
    status=$?
    [ $status -eq 2 ] || fail "table $name: status $status, not 2: $out"
    grep -qF "$expected" <<<"$out" || fail "table $name: expected '$expected', got: $out"
}
bad_table circle 'the units include each other in a circle: controls window' <<'EOT'
layer platform platform/
unit controls platform/controls/ window
unit window platform/window/ controls
unit base platform/
EOT
bad_table layers 'the layers include each other in a circle: game toolkit' <<'EOT'
layer game game/ toolkit
layer toolkit toolkit/ game
layer platform platform/
unit base platform/
EOT
bad_table unknown 'unknown.txt:2: "gdi" is not a unit of the table' <<'EOT'
layer platform platform/
unit window platform/window/ gdi
unit base platform/
EOT
bad_table twice 'twice.txt:3: "window" is named twice' <<'EOT'
layer platform platform/
unit window platform/window/
unit window platform/controls/
EOT
bad_table kind 'kind.txt:2: unknown line "allow"' <<'EOT'
layer platform platform/
allow window gdi
EOT
out=$("$CHECK" "$tree" "$scratch/missing.txt" 2>&1)
[ $? -eq 2 ] && grep -q 'cannot read the graph' <<<"$out" || fail "a missing table: $out"

[ $failures -eq 0 ] || exit 1
echo "check-includes: ${#cases[@]} includes and 6 tables as expected"
