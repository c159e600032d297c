# Writes a file's bytes as a C++ array, for a program that carries the file
# inside it:
#   cmake -DINPUT=FILE -DOUTPUT=SOURCE.cpp -DNAME=SYMBOL -DHEADER=HEADER.h -P EmbedFile.cmake
# defines SYMBOL (unsigned char[]) and SYMBOL_SIZE, as HEADER declares them.
file(READ ${INPUT} bytes HEX)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," bytes "${bytes}")
string(REGEX REPLACE "(0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,0x..,)" "\\1\n    " bytes "${bytes}")
file(WRITE ${OUTPUT} "// Made from ${INPUT} when the program is built.\n#include \"${HEADER}\"\n\n"
     "const unsigned char ${NAME}[] = {\n    ${bytes}\n};\nconst std::size_t ${NAME}_SIZE = sizeof ${NAME};\n")
