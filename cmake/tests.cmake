foreach(layer data effect slot render menu controltest app)
  if(TARGET pachislot_${layer})
    pachislot_tests(${layer} pachislot_${layer})
  endif()
endforeach()

# These tests run the programs themselves (the headless driver; the window program for its start
# without a display), so building the test builds them too.
foreach(layer controltest app)
  if(TARGET test_${layer} AND TARGET pachislot-headless)
    add_dependencies(test_${layer} pachislot-headless pachislot)
  endif()
endforeach()
