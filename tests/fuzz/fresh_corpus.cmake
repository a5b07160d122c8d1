# A fuzzer's working folder for one smoke run: its seeds copied to corpus/, an empty crashes/.
# cmake -D SEEDS=<NAME_fuzz.seeds, one file a line> -D WORK=<working folder> -P fresh_corpus.cmake
file(REMOVE_RECURSE ${WORK})
file(STRINGS ${SEEDS} seeds)
file(COPY ${seeds} DESTINATION ${WORK}/corpus)
file(MAKE_DIRECTORY ${WORK}/crashes)
