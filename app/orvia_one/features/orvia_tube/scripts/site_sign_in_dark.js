var h=hostOf();var u=location.href.toLowerCase();
if(h.indexOf(S.provider+'.')<0&&h.indexOf(S.accountLabel)<0&&u.indexOf('/signin')<0&&u.indexOf('servicelogin')<0)return;
function paint(){
if(!window.__ORVIA_FORCE_DARK_MQL__){window.__ORVIA_FORCE_DARK_MQL__=true;var orig=window.matchMedia;
window.matchMedia=function(q){var r=orig.call(window,q);if(/prefers-color-scheme/.test(q)){
var dark=/dark/.test(q);return {matches:dark,media:q,onchange:null,addListener:function(){},removeListener:function(){},
addEventListener:function(){},removeEventListener:function(){},dispatchEvent:function(){return false;}};}return r;};}
var head=document.head||document.documentElement;var m=document.querySelector('meta[name=color-scheme]');
if(!m){m=document.createElement('meta');m.name='color-scheme';head.insertBefore(m,head.firstChild);}m.content='dark';
document.documentElement.style.colorScheme='dark';
function dark(el){if(!el)return false;if(el.classList.contains('dark'))return true;
var c=getComputedStyle(el).backgroundColor.match(/[\d.]+/g);if(!c)return false;var a=c.length>3?parseFloat(c[3]):1;
return a>=0.4&&(parseFloat(c[0])+parseFloat(c[1])+parseFloat(c[2]))/3<80;}
var root=document.documentElement;if(!dark(root)&&!dark(document.body)&&!root.style.filter){
root.style.filter='invert(1) hue-rotate(180deg)';root.style.background='#ffffff';if(document.body)document.body.style.background='#ffffff';}}
paint();setTimeout(paint,400);setTimeout(paint,1200);
