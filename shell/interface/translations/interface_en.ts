<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en" sourcelanguage="fr">
<context>
    <name>a_propos</name>
    <message>
        <source>À propos de Zymotica</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Laboratoire d’épidémies</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Choisissez un agent infectieux, placez une population de 200 à 1000 individus, vaccinez-en une part, puis regardez l’épidémie se propager jour après jour. Chaque essai est gardé comme une expérience.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fermez cette fenêtre pour revenir au laboratoire.</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>barre_de_menus</name>
    <message>
        <source>Aucun laboratoire ouvert.
Fichier › Nouveau laboratoire ou Ouvrir…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fichier</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Laboratoire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Population</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expériences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>À propos de Zymotica</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Préférences…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nouveau laboratoire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ouvrir…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistrer sous…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Mise en page…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Imprimer…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fermer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Quitter</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Lancer l’épidémie</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Masquer les particules</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vue du laboratoire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vue des expériences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Afficher la période contagieuse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Afficher la probabilité d’infection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vitesse normale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vitesse rapide</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vitesse maximale</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nouvelle population…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Afficher la mobilité</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Répéter l’épidémie…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commenter l’expérience…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supprimer l’expérience</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Fusionner les expériences semblables</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Agrandir l’échelle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Réduire l’échelle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporter l’expérience (CSV)…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Exporter le graphique (PNG)…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comparer avec…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ne plus comparer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>laboratoire</name>
    <message>
        <source>sans nom</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Agent infectieux</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nouvel agent…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Modifier l’agent…</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Supprimer l’agent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Réglez l’agent, puis validez.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>moyenne de 2 expériences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>3 épidémies sur 20 n’ont pas démarré</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transmissibilité</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Régler ce paramètre dans la fenêtre « Propriétés »</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>particules émises
par individu infecté</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Propagation</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>distance parcourue, en pixels</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Période contagieuse</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>infection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>210 jours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>jours de contagion après
l’infection, un pixel par jour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Probabilité d’infection</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>non vaccinés</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vaccinés</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Epidémie</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>contagion, jour après jour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Laboratoire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expériences</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Population</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nouvelle population</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Effectif</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>200 individus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>400 individus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>600 individus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>800 individus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1000 individus</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Vaccination</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Introduction</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Comment l’épidémie commence : une particule lâchée au hasard, ou des individus non vaccinés infectés dès le jour 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>une particule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>1 individu infecté</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>5 individus infectés</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>10 individus infectés</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mobilité nulle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mobilité moyenne</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mobilité forte</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Expérience</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>la population du champ</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Échelle</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>jours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Infectés : 0 / 1000 (0,0 %)
Pic : aucune particule
Durée : 0 jour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Jour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Particules</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>lecture</name>
    <message>
        <source>Commentaire</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Commentaire de l’expérience</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>OK</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>modifications</name>
    <message>
        <source>Modifications</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>«sans nom» a été modifié!</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistrer les modifications avant de fermer ?</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Ne pas enregistrer</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Annuler</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Enregistrer</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>proprietes</name>
    <message>
        <source>Propriétés de l’agent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Nom de l’agent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Propagation : distance parcourue par une particule</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>0 à 150 pixels, par pas de 10</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Probabilité d’infection (sur cinq contacts)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>non vacciné</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>vacciné</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Transmissibilité : particules émises par un individu infecté</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Chaque figure rouge : une particule de plus (quatre quarts de particule).</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Période contagieuse, par pas de 15 jours</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>premier jour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>dernier jour</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>contagieux</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>jours après l’infection</source>
        <translation type="unfinished"></translation>
    </message>
</context>
</TS>
