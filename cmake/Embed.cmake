# vemo_embed(<target> <group> <base> <file>...): compiles the files into <target> as resources of
# <group>, named by their path relative to <base> and registered with the runtime at load time
# in the order given (rt::sys::resources()).
function(vemo_embed target group base)
    set(out ${CMAKE_CURRENT_BINARY_DIR}/embed_${target}_${group}.cpp)
    add_custom_command(
        OUTPUT ${out}
        COMMAND ${CMAKE_COMMAND} -DOUT=${out} -DGROUP=${group} -DBASE=${base}
                "-DFILES=${ARGN}" -P ${CMAKE_SOURCE_DIR}/cmake/EmbedWrite.cmake
        DEPENDS ${ARGN} ${CMAKE_SOURCE_DIR}/cmake/EmbedWrite.cmake
        COMMENT "Embedding ${group} resources into ${target}"
        VERBATIM)
    target_sources(${target} PRIVATE ${out})
endfunction()
