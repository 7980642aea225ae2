# The translation tables assets/lang/<locale>.json, compiled into the resources at
# qrc:/packages/resource/assets/lang/<locale>.json where AppTranslations reads them.
# Included once orvia_app_state exists.
include_guard(GLOBAL)
file(GLOB orvia_translation_tables CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/assets/lang/*.json)
qt_add_resources(orvia_app_state orvia_translations
    PREFIX /packages/resource
    BASE ${PROJECT_SOURCE_DIR}
    FILES ${orvia_translation_tables})
