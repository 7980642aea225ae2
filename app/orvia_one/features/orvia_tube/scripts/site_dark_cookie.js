if(hostOf().indexOf(S.site)>=0){document.cookie='PREF=f6=400; path=/; domain='+S.cookieDomain;}
