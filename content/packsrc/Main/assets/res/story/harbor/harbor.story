{
  "format": "stalwyn-story",
  "version": 1,
  "storyId": "harbor",
  "storyName": "Harbor",
  "sceneName": "Harbor",
  "timelineAsset": "assets/res/story/harbor/timeline",
  "overlayActors": [["Actor1", "Captain"]],
  "cameraFollowActorId": "Actor1",
  "rootPosition": [0, 0, 10],
  "rootRotation": [0, 0, 0],
  "envLightId": "day",
  "actors": [
    { "actorId": "Actor1", "actorType": "Role", "displayName": "Captain",
      "templateName": "assets/res/story/harbor/captain",
      "attachedPoints": [["S_Hit", "Body"]], "scenePosition": [1, 0, 2] },
    { "actorId": "Actor2", "actorType": "Role", "displayName": "Mate", "scenePosition": [-1, 0, 2] },
    { "actorId": "Actor3", "actorType": "SceneItem", "displayName": "Cargo",
      "templateName": "assets/res/prefab/crate", "scenePosition": [0, 0, 4] }
  ]
}
