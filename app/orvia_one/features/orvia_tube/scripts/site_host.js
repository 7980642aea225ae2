function hostOf(){return location.host.toLowerCase();}
function post(o){try{if(window.HostBridge)window.HostBridge.postMessage(JSON.stringify(o));}catch(e){}}
