# Writes the game's size for the page's loading bar (the server may send the
# game compressed, and the page counts what arrives unpacked):
#   cmake -DGAME=quillory.wasm -DOUT=game.json -P game-size.cmake
file(SIZE "${GAME}" size)
file(WRITE "${OUT}" "{\"wasm\": ${size}}\n")
