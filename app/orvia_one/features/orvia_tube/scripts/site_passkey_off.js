var h=hostOf();if(h.indexOf(S.providerPrefix)<0&&h.indexOf(S.accountLabel)<0)return;
try{Object.defineProperty(window,'PublicKeyCredential',{value:undefined,configurable:true});}catch(e){try{delete window.PublicKeyCredential;}catch(x){}}
if(navigator.credentials){var no=function(){return Promise.reject(new DOMException('Passkeys are off','NotSupportedError'));};
try{navigator.credentials.get=no;navigator.credentials.create=no;}catch(e){}}
