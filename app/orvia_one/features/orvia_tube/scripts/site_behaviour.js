var host=hostOf();
var MUSIC_ID='UC-9-kyTW8ZkZNDHQJ6FgpwQ';
var MUSIC_WORDS=['음악','music','musica','musique','musik','muziek','muzyka','musikk','musiikki','muusika',
'muzika','muzica','muzik','mizik','musiek','音楽','音乐','音樂','музыка','музика','μουσική','موسيقى','संगीत',
'सङ्गीत','সংগীত','ਸੰਗੀਤ','เพลง','ดนตรี','am nhac','nhac','zene','hudba','glazba','glasba','cerddoriaeth',
'musiqa','muziki','хөгжим'];
var SHUFFLE=['셔플','shuffle','shuffle play','임의 재생','섞어 재생','aleatorio','mélanger','zufällig','隨機播放','シャッフル'];
var PLAY_ALL=['모두 재생','play all','reproducir todo','tout lire','alles wiedergeben','播放全部'];
var VIEW_FULL=['view full playlist','view full playlists','see full playlist','전체 재생목록','전체 재생 목록',
'재생목록 전체','재생목록 보기','playlist ansehen','voir la playlist','ver lista completa','プレイリストを見る'];
var REFUSED_LINKS=['/shorts/','/watch?v=',S.site+'/shorts/',S.site+'/watch?',S.music,S.studio,S.kids,
S.desktop+'/kids',S.site+'/premium',S.site+'/labs',S.site+'/intl/ALL_kr/kids/'];
var REFUSED_NAV=['/shorts/','/shorts',S.site+'/shorts',S.site+'/shorts/','/watch?v=',S.site+'/watch?',S.music,
S.studio,S.kids,S.desktop+'/kids',S.site+'/premium',S.site+'/labs',S.site+'/intl/ALL_kr/kids/'];
function hasAny(t,list){for(var i=0;i<list.length;i++){if(list[i]&&t.indexOf(list[i])>=0)return true;}return false;}
function abs(u){try{return new URL(u,location.href).href;}catch(e){return u||'';}}
function refused(u){if(!u)return false;var a=abs(u);var p='';try{p=new URL(a).pathname;}catch(e){}
return p==='/shorts'||p==='/labs'||p.indexOf('/labs/')===0||hasAny(a,REFUSED_LINKS);}
function norm(t){return (t||'').replace(/\s+/g,' ').trim().toLowerCase();}
// 1. The music filter on the home page.
if(window._ziruzIruzMusicTabTimer){clearInterval(window._ziruzIruzMusicTabTimer);window._ziruzIruzMusicTabTimer=null;}
function onHome(){var h=hostOf();var p=location.pathname;
return (h===S.mobile||h===S.desktop||h===S.site)&&(p===''||p==='/'||p==='/feed'||p==='/feed/');}
function chips(root,out){root.querySelectorAll('yt-chip-cloud-chip-renderer,ytm-chip-cloud-chip-renderer').forEach(function(c){out.push(c);});
root.querySelectorAll('*').forEach(function(e){if(e.shadowRoot)chips(e.shadowRoot,out);});return out;}
function isMusicChip(c){var link=c.querySelector('a');var href=link?link.getAttribute('href')||'':'';
if(href.indexOf('/channel/')>=0||href.indexOf('/@')>=0){return href.indexOf(MUSIC_ID)>=0;}
if(href.indexOf(MUSIC_ID)>=0)return true;
var label=norm(c.innerText||c.textContent||c.getAttribute('aria-label'));
var plain=label.normalize('NFD').replace(/[\u0300-\u036f]/g,'');
return MUSIC_WORDS.indexOf(label)>=0||MUSIC_WORDS.indexOf(plain)>=0;}
function tryMusic(){if(!onHome())return true;var all=chips(document,[]);
for(var i=0;i<all.length;i++){var c=all[i];if(!isMusicChip(c))continue;
if(c.getAttribute('aria-selected')==='true'||c.querySelector('[aria-pressed=true]'))return true;
var b=c.querySelector('button')||c;b.click();return true;}return false;}
if(onHome()){var tries=0;window._ziruzIruzMusicTriesDone=0;window._ziruzIruzMusicTabTimer=setInterval(function(){
tries++;window._ziruzIruzMusicTriesDone=tries;
if(tryMusic()||tries>=42){clearInterval(window._ziruzIruzMusicTabTimer);window._ziruzIruzMusicTabTimer=null;}},500);}
// 2. Nothing plays in the page.
if(!HTMLMediaElement.prototype._ziruzIruzPlayBlocked){HTMLMediaElement.prototype._ziruzIruzPlayBlocked=true;
HTMLMediaElement.prototype.play=function(){try{this.pause();}catch(e){}return Promise.resolve();};}
document.querySelectorAll('video,audio').forEach(function(m){try{m.pause();}catch(e){}});
// 3. Scroll and pull.
if(!window._ziruzIruzScrollListening){window._ziruzIruzScrollListening=true;var lastTop=null;
function feed(){return document.querySelector('ytd-page-manager')||document.querySelector('ytm-browse')||document.querySelector('ytm-app');}
function atTop(){if(window.scrollY>1)return false;var f=feed();
if(f&&f.scrollHeight>f.clientHeight+2&&f.scrollTop>1)return false;return true;}
function report(){var t=atTop();if(t!==lastTop){lastTop=t;post({type:'scrollInfo',data:{isAtTop:t}});}}
window.addEventListener('scroll',report,{capture:true,passive:true});
document.addEventListener('scroll',report,{capture:true,passive:true});report();
function scroller(el){for(var i=0;el&&i<24;i++){if(el.nodeType===1){var s=getComputedStyle(el).overflowY;
if((s==='auto'||s==='scroll'||s==='overlay')&&el.scrollHeight-el.clientHeight>2)return el;}
el=el.parentNode||(el.host||null);}return null;}
var pull=null;
window.addEventListener('touchstart',function(e){pull=null;if(e.touches.length!==1)return;var t=e.target;
if(t.closest&&t.closest('tp-yt-app-drawer,ytd-guide-renderer,ytm-pivot-bar-renderer'))return;
var s=scroller(t);if(s&&s.scrollTop>1)return;if(window.scrollY>1)return;
pull={x:e.touches[0].clientX,y:e.touches[0].clientY,d:0};},{capture:true,passive:true});
window.addEventListener('touchmove',function(e){if(!pull)return;var dx=e.touches[0].clientX-pull.x;var dy=e.touches[0].clientY-pull.y;
if(Math.abs(dx)>Math.abs(dy)){pull=null;return;}pull.d=dy;},{capture:true,passive:true});
window.addEventListener('touchend',function(){if(pull&&pull.d>80)post({type:'PullRefresh'});pull=null;},{capture:true,passive:true});}
// 4. Clicks.
if(!window._ziruzIruzClickListening){window._ziruzIruzClickListening=true;var lastBlock=0;
function blockPost(type,u){var now=Date.now();if(now-lastBlock<800)return;lastBlock=now;post({type:type,data:{url:u,shouldBlock:true}});}
function guideUrl(e){var path=e.composedPath?e.composedPath():[];for(var i=0;i<path.length;i++){var el=path[i];
if(!el.tagName)continue;var tag=el.tagName.toLowerCase();
if(tag!=='ytd-guide-entry-renderer'&&tag!=='ytd-mini-guide-entry-renderer'&&tag!=='ytm-pivot-bar-item-renderer'&&!(el.getAttribute&&el.getAttribute('data-guide')))continue;
var a=el.querySelector('a');var u=a?a.getAttribute('href'):(el.getAttribute('data-guide')||'');
if(!u)continue;var p='';try{p=new URL(abs(u)).pathname;}catch(x){}
if(p==='/shorts'||p==='/shorts/')return S.desktopHome+'shorts/';
if(refused(u)||abs(u).indexOf(S.kids)>=0)return abs(u);}return null;}
function stop(e){e.preventDefault();e.stopPropagation();if(e.stopImmediatePropagation)e.stopImmediatePropagation();}
function labelOf(t){var b=t.closest?t.closest('button,a,[role=button],yt-button-shape,ytm-button-renderer'):null;
var l='';if(b){l=b.getAttribute('aria-label')||b.getAttribute('title')||'';if(!l){var tx=(b.innerText||b.textContent||'').trim();if(tx.length<=40)l=tx;}}
if(!l)l=(t.getAttribute&&(t.getAttribute('aria-label')||t.getAttribute('title')))||'';
for(var el=t;!l&&el;el=el.parentElement){l=(el.innerText||'').trim();}return norm(l);}
function rowUrl(t){var row=t.closest?t.closest('ytd-playlist-video-renderer,ytd-playlist-panel-video-renderer,ytd-rich-item-renderer,ytd-video-renderer,ytd-compact-video-renderer,ytm-video-with-context-renderer,ytm-playlist-video-renderer,ytm-compact-video-renderer,[data-video-row]'):null;
if(!row)return null;var a=row.querySelector('a#video-title,a#thumbnail,a[href*="watch"],a[href*="shorts"]');
if(a&&refused(a.getAttribute('href')))return abs(a.getAttribute('href'));
var id=row.getAttribute('video-id')||(row.data&&row.data.videoId)||'';
if(!id){var d=row.querySelector('[video-id]');if(d)id=d.getAttribute('video-id');}
if(!id)return null;var u=S.desktopHome+'watch?v='+id;var list=new URL(location.href).searchParams.get('list');
if(list)u+='&list='+encodeURIComponent(list);return u;}
function onPointer(e){var g=guideUrl(e);if(g){stop(e);blockPost('BLOCKED_CLICK',g);}}
function onClick(e){var g=guideUrl(e);if(g){stop(e);blockPost('BLOCKED_CLICK',g);return;}
var t=e.target;var label=labelOf(t);var cls=norm(typeof t.className==='string'?t.className:'');
var kind=null;if(hasAny(label,SHUFFLE)||hasAny(cls,SHUFFLE))kind='shuffle';
else if(hasAny(label,PLAY_ALL)||hasAny(cls,PLAY_ALL))kind='all';
else if(hostOf()===S.desktop&&(hasAny(label,VIEW_FULL)||hasAny(cls,VIEW_FULL)))kind='full';
var link=null;var path=e.composedPath?e.composedPath():[];
for(var i=0;i<path.length;i++){if(path[i].href&&path[i].tagName){link=path[i];break;}}
if(!link&&t.closest)link=t.closest('a');
var u='';if(kind==='full'){u=link?link.href:'';}else{u=rowUrl(t)||(link?link.href:'');}
if(kind==='full'){var id='';try{id=new URL(u).searchParams.get('list')||'';}catch(x){}
if(!id){var shelf=t.closest&&t.closest('ytd-playlist-renderer,ytd-item-section-renderer,ytd-shelf-renderer');
var l2=shelf?shelf.querySelector('a[href*="list="],a[href*="/playlist"]'):null;
if(l2){try{id=new URL(l2.href).searchParams.get('list')||'';}catch(x){}}}
if(!id)return;u=S.desktopHome+'playlist?app=desktop&list='+encodeURIComponent(id);}
if((kind==='shuffle'||kind==='all')&&(!u||!refused(u)))u=location.href;
var special=kind!==null&&u.indexOf('list=')>=0;
if((!u||!refused(u))&&!special)return;
stop(e);
if(kind==='shuffle'||kind==='all'){var sent=location.href.indexOf('list=')>=0?location.href:u;
post({type:kind==='shuffle'?'SHUFFLE_CLICKED':'PLAY_ALL_CLICKED',data:{url:sent,shouldBlock:true}});}
else post({type:'BLOCKED_CLICK',data:{url:u,shouldBlock:true}});}
function onNavigate(e){var u=guideUrl(e);var d=e.detail||{};var c=d.endpoint||d.command||{};
if(!u){if(hostOf()===S.desktop&&c.browseEndpoint&&/^(VL|PL|LL|WL|UU)/.test(c.browseEndpoint.browseId||''))
u=S.desktopHome+'playlist?app=desktop&list='+encodeURIComponent(c.browseEndpoint.browseId.replace(/^VL/,''));
else if(c.watchEndpoint){u=S.desktopHome+'watch?v='+c.watchEndpoint.videoId;if(c.watchEndpoint.playlistId)u+='&list='+c.watchEndpoint.playlistId;
if(c.watchEndpoint.index!=null)u+='&index='+c.watchEndpoint.index;}
else if(c.reelWatchEndpoint){u=S.desktopHome+'shorts/'+(c.reelWatchEndpoint.videoId||'');}
else if(d.url){u=abs(d.url);}}
var guide=!!guideUrl(e);if(!u)u=location.href;
if(guide||refused(u)){stop(e);var now=Date.now();if(now-lastBlock>=800){lastBlock=now;post({type:'BLOCKED_CLICK',data:{url:u,shouldBlock:true}});history.back();}}}
[window,document].forEach(function(t){t.addEventListener('click',onClick,true);t.addEventListener('auxclick',onClick,true);
['yt-navigate-start','yt-navigate','yt-navigate-finish'].forEach(function(n){t.addEventListener(n,onNavigate,true);});});
window.addEventListener('pointerdown',onPointer,true);}
// 5. History.
if(!window._ziruzIruzHistoryIntercepted){window._ziruzIruzHistoryIntercepted=true;var lastNav={u:'',t:0};var lastStep=0;
function navPost(u){var now=Date.now();if(lastNav.u===u&&now-lastNav.t<1000)return;lastNav={u:u,t:now};
post({type:'BLOCKED_NAVIGATION',data:{url:u,shouldBlock:true}});}
['pushState','replaceState'].forEach(function(name){var orig=history[name];history[name]=function(s,t,u){
var target=typeof u==='string'?abs(u):location.href;if(hasAny(target,REFUSED_NAV)){navPost(target);return;}
return orig.apply(this,arguments);};});
new MutationObserver(function(){if(!hasAny(location.href,REFUSED_NAV))return;var now=Date.now();
if(now-lastStep<300)return;lastStep=now;navPost(location.href);history.back();}).observe(document.documentElement,{childList:true,subtree:true});}
