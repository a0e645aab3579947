# The host's SQL flavour on PostgreSQL and MariaDB (included by this folder's CMakeLists.txt).
target_sources(tavo_standin PRIVATE ${CMAKE_CURRENT_LIST_DIR}/sql_translator.h ${CMAKE_CURRENT_LIST_DIR}/sql_translator.cpp)
