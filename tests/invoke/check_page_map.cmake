# Fails when the front end's generated command map, record types or setting
# names differ from what the command and settings tables give now.
file(MAKE_DIRECTORY ${OUT})
execute_process(COMMAND ${TOOL} --page-map ${OUT} RESULT_VARIABLE written)
if(NOT written EQUAL 0)
  message(FATAL_ERROR "corvanta-invoke --page-map failed")
endif()
foreach(name page_map.generated.ts records.generated.ts setting_keys.generated.ts)
  execute_process(COMMAND ${CMAKE_COMMAND} -E compare_files ${OUT}/${name} ${KEPT}/${name} RESULT_VARIABLE differs)
  if(NOT differs EQUAL 0)
    message(FATAL_ERROR "${KEPT}/${name} is out of date with the command tables: run `ninja -C build/test update_page_map` and commit it")
  endif()
endforeach()
