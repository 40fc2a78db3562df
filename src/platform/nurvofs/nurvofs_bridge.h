#ifndef NURVOFS_BRIDGE_H
#define NURVOFS_BRIDGE_H
/*
 * The platform's side of nurvofs. On a device the app's Java class hands the app package to the
 * library once, before the first call of the 44 functions; here the app package is a folder and
 * the bridge hands its path over. Not part of the library's calling interface.
 */
#include "nurvofs.h"

#ifdef __cplusplus
extern "C" {
#endif

/* Sets the folder that plays the app package (read-only root of the nurvofs_assetmanager_ calls
 * and of app-package layers). A null or empty root removes it. Returns whether it is a folder. */
nurvofs_bool nurvofs_bridge_InitAssetManager(const char* root);

#ifdef __cplusplus
}
#endif

#endif /* NURVOFS_BRIDGE_H */
