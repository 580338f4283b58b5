# Compiler warnings for our own targets.
function(launcher_warnings target)
    target_compile_options(${target} PRIVATE -Wall -Wextra -Wshadow)
endfunction()
