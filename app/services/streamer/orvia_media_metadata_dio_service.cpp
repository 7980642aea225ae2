#include "services/streamer/orvia_media_metadata_dio_service.h"
