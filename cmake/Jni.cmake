# The phone bridge over a Java machine (platform/jni). On the phone the machine is the app's own;
# on desktop it is built and tested against a JDK, only when one is found (tools/setup.sh installs
# default-jdk-headless). The bridge links no Java library: the phone hands it its machine, and the
# tests load libjvm themselves, so a machine that is missing at run time skips them with the reason.
find_package(Java 11 COMPONENTS Development)
# Where no JAVA_HOME is given, the JDK is the one the javac on the path belongs to.
if(Java_FOUND AND NOT DEFINED JAVA_HOME AND NOT DEFINED ENV{JAVA_HOME})
  file(REAL_PATH "${Java_JAVAC_EXECUTABLE}" vaultry_javac)
  get_filename_component(JAVA_HOME "${vaultry_javac}/../.." ABSOLUTE)
endif()
find_package(JNI COMPONENTS JVM)
if(NOT (Java_FOUND AND JNI_FOUND))
  message(STATUS "No JDK found: the Java bridge and its tests are not built (install default-jdk-headless)")
  add_test(NAME JavaBridge.NoJdk COMMAND sh -c "echo 'No JDK was found when this tree was configured; install default-jdk-headless and configure again to run the Java bridge tests'; exit 77")
  set_tests_properties(JavaBridge.NoJdk PROPERTIES SKIP_RETURN_CODE 77)
  return()
endif()

include(UseJava)
vaultry_module(platform_jni DIR platform/jni DEPS platform_native)
target_include_directories(platform_jni PUBLIC ${JAVA_INCLUDE_PATH} ${JAVA_INCLUDE_PATH2})

# The stand-in SDK the tests call, with the bridge's own Java class, compiled at build time.
file(GLOB_RECURSE vaultry_java_sources CONFIGURE_DEPENDS
  ${CMAKE_SOURCE_DIR}/platform/jni/java/*.java ${CMAKE_SOURCE_DIR}/tests/jni/java/*.java)
set(CMAKE_JAVA_COMPILE_FLAGS --release 11 -Xlint:all -Werror)
add_jar(vaultry_sdk_standin SOURCES ${vaultry_java_sources}
  OUTPUT_NAME vaultry-sdk-standin OUTPUT_DIR ${CMAKE_BINARY_DIR}/jni)
get_target_property(vaultry_sdk_jar vaultry_sdk_standin JAR_FILE)

# Under VAULTRY_SANITIZE the bridge tests are left out; they run in the default build only. The
# Java machine itself runs under the sanitizers (its handlers for null checks in compiled code and
# safepoints coexist with theirs), but the leak checker that the sanitizer tests run with stops
# every thread at exit to scan memory and faults on the machine's reserved pages ("Tracer caught
# signal 11"), aborting every test after it passed; and the machine, never destroyed, holds memory
# the checker would call leaked.
if(VAULTRY_SANITIZE)
  message(STATUS "Sanitizer build: the Java bridge tests run in the default build only")
  return()
endif()
vaultry_test(test_jni DIR jni DEPS platform platform_jni ${CMAKE_DL_LIBS})
target_compile_definitions(test_jni PRIVATE
  VAULTRY_JVM_LIBRARY="${JAVA_JVM_LIBRARY}" VAULTRY_SDK_JAR="${vaultry_sdk_jar}")
add_dependencies(test_jni vaultry_sdk_standin)
