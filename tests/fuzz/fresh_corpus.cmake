# A fuzzer's working folder for one smoke run: its seeds copied to corpus/, an empty crashes/.
# cmake -D SEEDS=<seed folder> -D WORK=<working folder> -P fresh_corpus.cmake
file(REMOVE_RECURSE ${WORK})
file(COPY ${SEEDS}/ DESTINATION ${WORK}/corpus)
file(MAKE_DIRECTORY ${WORK}/crashes)
