# The released binary is hardened as Debian builds its packages: position-independent,
# stack protector, fortified libc calls, full RELRO. Release builds only (make run,
# make install, the .deb); the sanitizer build has its own instrumentation.
include(CheckPIESupported)
check_pie_supported()
set(CMAKE_POSITION_INDEPENDENT_CODE ON)

target_compile_options(vortelan_flags INTERFACE
  "$<$<CONFIG:Release>:-fstack-protector-strong;-U_FORTIFY_SOURCE;-D_FORTIFY_SOURCE=2>")
target_link_options(vortelan_flags INTERFACE "$<$<CONFIG:Release>:LINKER:-z,relro,-z,now>")
