/*
 * Edits the shortcuts of the main window, one record of cdsAtalho at a time, each pointing to a
 * menu item or to a generator code. Four combos walk down the main menu; each has a parallel list
 * of QAction pointers, and the object name of the deepest item chosen is what goes into FORM.
 * Scrolling runs the other way: the stored name is searched in the menu and the combos are set
 * from it. The window opens either read-only on the last record or on a fresh insert, and saving,
 * closing and deleting keep it ready for the next one. Saving goes through SalvaPendencias, whose
 * result tells the caller whether it may go on.
 */
#include "UAtalho.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "DataBinding.h"
#include "Dialogs.h"
#include "UBase_Cad.h"
#include "UChaveLivre.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UEventos.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "ULogar.h"
#include "UMenuPrincipal.h"
#include "UPesq_Generica.h"
#include "UPrincipal.h"

#include <QAction>
#include <QBuffer>
#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QImage>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmAtalho);

namespace {




// Takes the text by value, so the action keeps its mnemonic: "&Arquivo" is listed as "Arquivo".
// The result is for display only; items are matched by object name, never by this text.
QString semEComercial(QString texto) { return texto.remove(QLatin1Char('&')); }

// Gives an empty list for a null action and for one without a submenu, so callers can pass the
// result of a lookup that found nothing.
QList<QAction*> filhos(QAction* item)
{
    return item && item->menu() ? item->menu()->actions() : QList<QAction*>();
}

const QString kMorvexa = QStringLiteral("Morvexa");

} // namespace

// The order matters: montaTela binds edits to cdsAtalho, so the data set must exist first, and
// conecta uses the widgets montaTela creates. The data set is not opened here but in FormShow.
TfrmAtalho::TfrmAtalho(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(QStringLiteral("frmAtalho"));
    setWindowTitle(QStringLiteral("Cadastro de Atalhos (Ícones)"));
    cdsAtalho = new TClientDataSet(this, QStringLiteral("cdsAtalho"));
    cdsAtalho->setObjectName(QStringLiteral("cdsAtalho"));
    // The order by is also the order in which the navigation buttons meet the records: by display
    // group, then by menu item name.
    cdsAtalho->CommandText = QStringLiteral("Select a.cod, a.icone, a.abrev, a.dica, a.form, a.nivel, a.ativo, ")
        + QStringLiteral(" a.gerador_cod from atalho a  order by a.nivel, a.form");
    cdsAtalho->AfterScroll = [this](TClientDataSet&) { cdsAtalhoAfterScroll(); };
    cdsAtalho->OnReconcileError = [this](TClientDataSet& ds, const DbError& e, TUpdateKind k, const TDeltaRecord& d) {
        erroGravacao(ds, e, k, d);
    };
    montaTela();
    conecta();
}

void TfrmAtalho::montaTela()
{
    gbIcone = componente<QGroupBox>(this, "gbIcone");
    imgIcone = componente<QLabel>(gbIcone, "imgIcone");
    imgIcone->setFixedSize(64, 64);
    chkStretch = botao<QCheckBox>(gbIcone, "chkStretch", QStringLiteral("Stretch"));
    btnBrasaoInclui = botao<QPushButton>(gbIcone, "btnBrasaoInclui", QStringLiteral("Buscar"));
    btnBrasaoExclui = botao<QPushButton>(gbIcone, "btnBrasaoExclui", QStringLiteral("Excluir"));
    auto* icone = new QHBoxLayout(gbIcone);
    icone->addWidget(imgIcone);
    auto* iconeBotoes = new QVBoxLayout;
    iconeBotoes->addWidget(chkStretch);
    iconeBotoes->addWidget(btnBrasaoInclui);
    iconeBotoes->addWidget(btnBrasaoExclui);
    icone->addLayout(iconeBotoes);

    dbedtAbrev = componente<QLineEdit>(this, "dbedtAbrev");
    lblAbrev = rotulo(QStringLiteral("Abreviado:"), dbedtAbrev, this, "lblAbrev");
    dbedtDica = componente<QLineEdit>(this, "dbedtDica");
    lblDica = rotulo(QStringLiteral("Dica (Hint):"), dbedtDica, this, "lblDica");
    cboxPrinc = componente<QComboBox>(this, "cboxPrinc");
    lblPrinc = rotulo(QStringLiteral("Menu 1o nível.:"), cboxPrinc, this, "lblPrinc");
    cboxSec = componente<QComboBox>(this, "cboxSec");
    lblSec = rotulo(QStringLiteral("Menu 2o nível.:"), cboxSec, this, "lblSec");
    cboxTerc = componente<QComboBox>(this, "cboxTerc");
    lblTerc = rotulo(QStringLiteral("Menu 3o nível.:"), cboxTerc, this, "lblTerc");
    cboxQuart = componente<QComboBox>(this, "cboxQuart");
    lblQuart = rotulo(QStringLiteral("Menu 4o nível.:"), cboxQuart, this, "lblQuart");

    rgNivel = componente<QGroupBox>(this, "rgNivel");
    rgNivel->setTitle(QStringLiteral(" Ordem de exibição na tela"));
    grpNivel = new QButtonGroup(this);
    auto* niveis = new QHBoxLayout(rgNivel);
    // The button ids run from 1 to 4 and are the very values kept in NIVEL, while the array runs
    // from 0 to 3: rbNivel[2] has id 3 and stands for NIVEL "3". mostraNivel relies on the same
    // shift.
    for (int i = 0; i < 4; ++i) {
        rbNivel[i] = new QRadioButton(QStringLiteral("%1º Grupo").arg(i + 1), rgNivel);
        rbNivel[i]->setObjectName(QStringLiteral("rbNivel%1").arg(i + 1));
        grpNivel->addButton(rbNivel[i], i + 1);
        niveis->addWidget(rbNivel[i]);
    }
    dbchkAtivo = botao<QCheckBox>(this, "dbchkAtivo", QStringLiteral("Ativo"));
    dbedtCodGerador = componente<QLineEdit>(this, "dbedtCodGerador");
    lblGerador = rotulo(QStringLiteral("Gerador.:"), dbedtCodGerador, this, "lblGerador");
    spbtnPesqGerador = botao<QToolButton>(this, "spbtnPesqGerador", QStringLiteral("..."));
    // Without a focus policy a click on this button does not take the focus from the code edit, so
    // it causes no exit handling before the search starts.
    spbtnPesqGerador->setFocusPolicy(Qt::NoFocus);
    edtNomeGerador = componente<QLineEdit>(this, "edtNomeGerador");
    edtNomeGerador->setReadOnly(true);
    edtNomeGerador->setFocusPolicy(Qt::NoFocus);

    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnGravar = botao<QPushButton>(this, "btnGravar", QStringLiteral("&Gravar (F4)"));
    BtnCancelar = botao<QPushButton>(this, "BtnCancelar", QStringLiteral("&Cancelar"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", QStringLiteral("&Excluir"));
    btnFechar = botao<QPushButton>(this, "btnFechar", QStringLiteral("&Fechar"));

    auto* grade = new QGridLayout;
    // The row counter moves on with the last widget of each row, so a widget added to a row must
    // come before the line that has l++.
    int l = 0;
    grade->addWidget(lblAbrev, l, 0);
    grade->addWidget(dbedtAbrev, l, 1);
    grade->addWidget(dbchkAtivo, l++, 2);
    grade->addWidget(lblDica, l, 0);
    grade->addWidget(dbedtDica, l++, 1, 1, 2);
    for (auto [r, c] : {std::pair<QLabel*, QComboBox*>{lblPrinc, cboxPrinc}, {lblSec, cboxSec}, {lblTerc, cboxTerc},
                        {lblQuart, cboxQuart}}) {
        grade->addWidget(r, l, 0);
        grade->addWidget(c, l++, 1, 1, 2);
    }
    grade->addWidget(lblGerador, l, 0);
    auto* gerador = new QHBoxLayout;
    gerador->addWidget(dbedtCodGerador);
    gerador->addWidget(spbtnPesqGerador);
    gerador->addWidget(edtNomeGerador, 1);
    grade->addLayout(gerador, l++, 1, 1, 2);
    auto* topo = new QHBoxLayout;
    topo->addWidget(gbIcone);
    topo->addLayout(grade, 1);
    auto* botoes = new QHBoxLayout;
    for (QToolButton* b : {btnFirst, btnPrior, btnNext, btnLast}) botoes->addWidget(b);
    botoes->addStretch();
    for (QPushButton* b : {btnGravar, BtnCancelar, btnExcluir, btnFechar}) botoes->addWidget(b);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(topo);
    principal->addWidget(rgNivel);
    principal->addLayout(botoes);

    DataBinding::bindEdit(dbedtAbrev, cdsAtalho, QStringLiteral("ABREV"));
    DataBinding::bindEdit(dbedtDica, cdsAtalho, QStringLiteral("DICA"));
    DataBinding::bindCheckBox(dbchkAtivo, cdsAtalho, QStringLiteral("ATIVO"));
    DataBinding::bindEdit(dbedtCodGerador, cdsAtalho, QStringLiteral("GERADOR_COD"));
}

// Combos are wired to activated, which fires on a user's choice, even of the item already shown,
// but not on setCurrentIndex. Code that sets an index must therefore call the matching CloseUp
// itself, as selecionaForm does.
void TfrmAtalho::conecta()
{
    connect(cboxPrinc, &QComboBox::activated, this, &TfrmAtalho::cboxPrincCloseUp);
    // Connected before the CloseUp slots, and Qt calls slots in connection order, so the record is
    // put in edit before the lower lists are refilled.
    for (QComboBox* c : {cboxSec, cboxTerc, cboxQuart}) connect(c, &QComboBox::activated, this, &TfrmAtalho::cboxSecChange);
    connect(cboxSec, &QComboBox::activated, this, &TfrmAtalho::cboxSecCloseUp);
    connect(cboxTerc, &QComboBox::activated, this, &TfrmAtalho::cboxTercCloseUp);
    connect(cboxQuart, &QComboBox::activated, this, &TfrmAtalho::cboxQuartCloseUp);
    connect(chkStretch, &QCheckBox::clicked, this, &TfrmAtalho::chkStretchClick);
    connect(btnBrasaoExclui, &QPushButton::clicked, this, &TfrmAtalho::btnBrasaoExcluiClick);
    connect(btnBrasaoInclui, &QPushButton::clicked, this, &TfrmAtalho::btnBrasaoIncluiClick);
    connect(btnFirst, &QToolButton::clicked, this, &TfrmAtalho::btnFirstClick);
    connect(btnLast, &QToolButton::clicked, this, &TfrmAtalho::btnLastClick);
    connect(btnNext, &QToolButton::clicked, this, &TfrmAtalho::btnNextClick);
    connect(btnPrior, &QToolButton::clicked, this, &TfrmAtalho::btnPriorClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &TfrmAtalho::BtnCancelarClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmAtalho::btnGravarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmAtalho::btnExcluirClick);
    connect(spbtnPesqGerador, &QToolButton::clicked, this, &TfrmAtalho::spbtnPesqGeradorClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmAtalho::btnFecharClick);
    // idClicked comes from a click and not from setChecked, so mostraNivel can show a record's
    // group without writing it back or putting the record in edit.
    connect(grpNivel, &QButtonGroup::idClicked, this, [this](int id) {
        if (!cdsAtalho->Active() || SomenteLeitura) return;
        garanteEdicao();
        cdsAtalho->SetValue(QStringLiteral("NIVEL"), QString::number(id));
    });
    connect(cdsAtalho, &TClientDataSet::recordChanged, this, [this] {
        mostraNivel();
        mostraIcone();
    });
    connect(cdsAtalho, &TClientDataSet::fieldChanged, this, [this](TField* f) {
        if (f && f->FieldName.compare(QLatin1String("ICONE"), Qt::CaseInsensitive) == 0) mostraIcone();
    });
    dbedtAbrev->installEventFilter(this);
    dbedtCodGerador->installEventFilter(this);
}

// Acts on two edits: entering the short name may fill it from the hint, and the generator code has
// its keys filtered and is looked up on leaving. Returning true swallows a key that the handler
// refused; everything else goes on to the base class.
bool TfrmAtalho::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == dbedtAbrev && event->type() == QEvent::FocusIn) dbedtAbrevEnter();
    if (watched == dbedtCodGerador) {
        if (event->type() == QEvent::KeyPress) {
            if (RepassaTecla(event, [this](int& t) { dbedtCodGeradorKeyDown(t); })) return true;
        } else if (event->type() == QEvent::FocusOut && SaidaReal(event)) {
            dbedtCodGeradorExit();
        }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

// Prefers the main window's own menu and otherwise builds a hidden one, once, owned by this form.
// The combo lists keep bare pointers to its actions, so those actions must live as long as the
// lists use them.
QMenuBar* TfrmAtalho::MenuPrincipal()
{
    if (F_Halvero && F_Halvero->mmMenuPrincipal) return F_Halvero->mmMenuPrincipal;
    if (!m_menuProprio) {
        m_menuProprio = new QMenuBar(this);
        m_menuProprio->setObjectName(QStringLiteral("mmMenuPrincipal"));
        m_menuProprio->hide();
        MontaMenuPrincipal(m_menuProprio);
    }
    return m_menuProprio;
}

// ---------------------------------------------------------------- opening

void TfrmAtalho::FormShow(QObject* Sender)
{
    TfrmCustomBase::FormShow(Sender);
    // Showing the window again while the data set is open changes nothing, so a record being typed
    // is not lost.
    if (cdsAtalho->Active()) return;
    resize(680, height());
    SomenteLeitura = false;
    esvazia(cboxPrinc, m_itens1);
    esvazia(cboxSec, m_itens2);
    esvazia(cboxTerc, m_itens3);
    esvazia(cboxQuart, m_itens4);
    cboxSec->setEnabled(false);
    cboxTerc->setEnabled(false);
    cboxQuart->setEnabled(false);
    int posicao = 0;
    // Separators are skipped in both the list and the combo, which keeps their indexes equal. For
    // menu, separator, menu the entries are numbered 1 and 2, and combo index 1 leads to
    // m_itens1[1], the second menu.
    for (QAction* a : MenuPrincipal()->actions()) {
        if (a->isSeparator()) continue;
        ++posicao;
        m_itens1.append(a);
        cboxPrinc->addItem(QString::number(posicao) + QStringLiteral("  ") + semEComercial(a->text()));
    }
    // A combo selects its first item as soon as it gets one, so the selection is removed to show
    // that nothing was chosen.
    cboxPrinc->setCurrentIndex(-1);
    // The first-level list must be full by now, because the scroll handler searches m_itens1 for
    // the item of the record shown.
    cdsAtalho->Open();
    // A true answer is the restricted case: the save, cancel and delete buttons are disabled, the
    // fields become read-only and the last record is shown. SomenteLeitura then stops the handlers
    // that would start an edit. With a false answer the window starts on a new shortcut.
    if (TFuncaoConfig::VerificaPermissao(metaObject()->className(), dmGeral ? dmGeral->CodigoUsuario : QString(),
                                         QStringLiteral("1"))) {
        btnGravar->setEnabled(false);
        BtnCancelar->setEnabled(false);
        btnExcluir->setEnabled(false);
        for (const auto& f : cdsAtalho->Fields()) f->ReadOnly = true;
        cdsAtalho->Last();
        SomenteLeitura = true;
    } else {
        NovoAtalho();
    }
}

// Starts a fresh insert, dropping any edit in progress, so callers must save first what is to be
// kept. Only the first combo is enabled; each lower one is enabled by preencheLista when its
// parent is chosen.
void TfrmAtalho::NovoAtalho()
{
    if (SomenteLeitura) return;
    if (TFuncaoGeral::EmEdicao(cdsAtalho)) cdsAtalho->Cancel();
    // Every list below the first is emptied too, so that no item of the
    // shortcut shown before is taken for the new one.
    cboxPrinc->setCurrentIndex(-1);
    esvazia(cboxSec, m_itens2);
    esvazia(cboxTerc, m_itens3);
    esvazia(cboxQuart, m_itens4);
    cboxPrinc->setEnabled(true);
    cboxSec->setEnabled(false);
    cboxTerc->setEnabled(false);
    cboxQuart->setEnabled(false);
    edtNomeGerador->clear();
    // The code is only a proposal until the record is applied. It is kept in m_codigoAutomatico so
    // that erroGravacao can recognise a clash over this very number.
    m_codigoAutomatico = TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("ATALHO"), QStringLiteral("COD"));
    cdsAtalho->Insert();
    cdsAtalho->SetValue(QStringLiteral("COD"), m_codigoAutomatico);
    cdsAtalho->SetValue(QStringLiteral("ATIVO"), QStringLiteral("S"));
    // Taken after COD and ATIVO are set, so these defaults belong to the untouched state.
    // SalvaPendencias compares against it to tell a record nobody typed in from a real one; a new
    // default must be set above this line.
    m_atalhoNovo = RegistroBase::ValoresDoRegistro(cdsAtalho);
    btnBrasaoInclui->setFocus(Qt::OtherFocusReason);
}

// Moves a browsed record to edit and leaves an insert or a running edit as it is. On an empty data
// set it does nothing, which is why several callers test EmEdicao before they set a value.
void TfrmAtalho::garanteEdicao()
{
    if (cdsAtalho->State() == TDataSetState::dsBrowse && !cdsAtalho->IsEmpty()) cdsAtalho->Edit();
}

void TfrmAtalho::mostraNivel()
{
    const QString nivel = cdsAtalho->Active() ? cdsAtalho->FieldByName(QStringLiteral("NIVEL"))->AsString().trimmed()
                                              : QString();
    // An exclusive group does not let its checked button be unchecked, so exclusivity is lifted
    // while the four are set. A blank NIVEL, or a closed data set, thus leaves none checked.
    grpNivel->setExclusive(false);
    for (int i = 0; i < 4; ++i) rbNivel[i]->setChecked(nivel == QString::number(i + 1));
    grpNivel->setExclusive(true);
}

void TfrmAtalho::mostraIcone()
{
    // The pixmap starts null and stays so when the field holds no readable picture, which clears
    // the label instead of leaving the previous record's icon.
    QPixmap imagem;
    if (cdsAtalho->Active()) imagem.loadFromData(cdsAtalho->FieldByName(QStringLiteral("ICONE"))->Value().toByteArray());
    imgIcone->setPixmap(imagem);
}

// ---------------------------------------------------------------- menu lists

void TfrmAtalho::esvazia(QComboBox* lista, QList<QAction*>& itens)
{
    lista->clear();
    itens.clear();
}

// Appends the children of pai and does not empty first, so the caller must call esvazia before it.
// Separators are kept here, as a row of tracos dashes, so that combo and list indexes agree. A pai
// that is null or has no submenu gives an empty but enabled combo.
void TfrmAtalho::preencheLista(QComboBox* lista, QList<QAction*>& itens, QAction* pai, int tracos)
{
    for (QAction* a : filhos(pai)) {
        itens.append(a);
        lista->addItem(a->isSeparator() ? QString(tracos, QLatin1Char('-')) : semEComercial(a->text()));
    }
    // Undoes the automatic selection of the first item; otherwise SalvaPendencias would take that
    // item as chosen and store its name.
    lista->setCurrentIndex(-1);
    lista->setEnabled(true);
}

// A new first-level choice makes all lower lists stale, so the three are emptied and only the
// second is refilled. With no selection, value(-1) gives a null action and the second list stays
// empty. The next two handlers do the same one level further down.
void TfrmAtalho::cboxPrincCloseUp()
{
    esvazia(cboxSec, m_itens2);
    esvazia(cboxTerc, m_itens3);
    esvazia(cboxQuart, m_itens4);
    preencheLista(cboxSec, m_itens2, m_itens1.value(cboxPrinc->currentIndex()), 16);
}

// The combos are not bound to the data set, so a choice in them must put the record in edit by
// hand. FORM itself is written only on saving.
void TfrmAtalho::cboxSecChange()
{
    if (!cdsAtalho->Active() || SomenteLeitura) return;
    garanteEdicao();
}

void TfrmAtalho::cboxSecCloseUp()
{
    esvazia(cboxTerc, m_itens3);
    esvazia(cboxQuart, m_itens4);
    preencheLista(cboxTerc, m_itens3, m_itens2.value(cboxSec->currentIndex()), 14);
}

void TfrmAtalho::cboxTercCloseUp()
{
    esvazia(cboxQuart, m_itens4);
    preencheLista(cboxQuart, m_itens4, m_itens3.value(cboxTerc->currentIndex()), 14);
}

// There is no level below the fourth to refill; the edit state was already taken care of by
// cboxSecChange.
void TfrmAtalho::cboxQuartCloseUp() {}

// Sets the combos to the item whose object name is form, ignoring case, and returns false with the
// combos untouched if there is none. First-level menus are not compared themselves. Callers must
// not pass an empty name, which would match an action that has no name.
bool TfrmAtalho::selecionaForm(const QString& form)
{
    // Depth first, top-level menu by menu: the first item of the 2nd, 3rd
    // or 4th level with that component name.
    for (int i = 0; i < m_itens1.size(); ++i) {
        const QList<QAction*> nivel2 = filhos(m_itens1[i]);
        for (int j = 0; j < nivel2.size(); ++j) {
            auto confere = [&](QAction* a) { return !a->isSeparator() && a->objectName().compare(form, Qt::CaseInsensitive) == 0; };
            // These stay at -1 for a level the match does not reach. A match at i=0, j=2, x=1, y=3
            // leaves k=1 and m=3, while one on the second-level item itself leaves both at -1.
            int k = -1, m = -1;
            bool achou = confere(nivel2[j]);
            const QList<QAction*> nivel3 = filhos(nivel2[j]);
            // The break further in leaves only the fourth-level loop; it is !achou in this
            // condition that ends the third-level one. The position is copied to k because x still
            // advances once more.
            for (int x = 0; !achou && x < nivel3.size(); ++x) {
                if (confere(nivel3[x])) {
                    k = x;
                    achou = true;
                    break;
                }
                const QList<QAction*> nivel4 = filhos(nivel3[x]);
                for (int y = 0; y < nivel4.size(); ++y)
                    if (confere(nivel4[y])) {
                        k = x;
                        m = y;
                        achou = true;
                        break;
                    }
            }
            if (!achou) continue;
            // Indexes must be set from the top down, since each CloseUp call fills the list the
            // next index points into.
            cboxPrinc->setCurrentIndex(i);
            cboxPrincCloseUp();
            cboxSec->setCurrentIndex(j);
            cboxSecCloseUp();
            if (k >= 0) {
                cboxTerc->setCurrentIndex(k);
                cboxTercCloseUp();
            }
            if (m >= 0) cboxQuart->setCurrentIndex(m);
            return true;
        }
    }
    return false;
}

// Rebuilds the menu choice for the record now shown. The generator lookup comes first and sets the
// combos' enabled state, but filling the lists enables them again, so the final test has to come
// last.
void TfrmAtalho::cdsAtalhoAfterScroll()
{
    for (QComboBox* c : {cboxPrinc, cboxSec, cboxTerc, cboxQuart}) c->setEnabled(true);
    dbedtCodGeradorExit();
    cboxPrinc->setCurrentIndex(-1);
    esvazia(cboxSec, m_itens2);
    esvazia(cboxTerc, m_itens3);
    esvazia(cboxQuart, m_itens4);
    const QString form = cdsAtalho->IsEmpty() ? QString() : cdsAtalho->FieldByName(QStringLiteral("FORM"))->AsString().trimmed();
    if (!form.isEmpty()) selecionaForm(form);
    if (!dbedtCodGerador->text().trimmed().isEmpty())
        for (QComboBox* c : {cboxPrinc, cboxSec, cboxTerc, cboxQuart}) c->setEnabled(false);
}

// ---------------------------------------------------------------- generator document

void TfrmAtalho::dbedtCodGeradorExit()
{
    edtNomeGerador->clear();
    const QString codigo = dbedtCodGerador->text().trimmed();
    const bool vazio = codigo.isEmpty();
    for (QComboBox* c : {cboxPrinc, cboxSec, cboxTerc, cboxQuart}) c->setEnabled(vazio);
    if (vazio) return;
    bool ok = false;
    const qint64 numero = codigo.toLongLong(&ok);
    // Text that is not a number, or too large for 64 bits, leaves the name blank and the combos
    // locked.
    if (!ok) return;
    // The inner join means that a generator without a matching category is not found, and its name
    // stays blank.
    if (TFuncaoGeral::AbreSQL1(QStringLiteral("Select g.nome from gerador g inner join categoria c on c.cod = g.categoria_cod "
                                              "where g.cod = ? order by c.nome"),
                               {numero})
        > 0) {
        const QString nome = dmGeral->SDS1->FieldByName(QStringLiteral("NOME"))->AsString();
        edtNomeGerador->setText(nome);
        // The generator's name is offered as the hint only when the hint is empty, cut to 50
        // characters, so a hint typed by the user is kept.
        if (cdsAtalho->Active() && !SomenteLeitura && cdsAtalho->FieldByName(QStringLiteral("DICA"))->AsString().isEmpty()) {
            garanteEdicao();
            if (TFuncaoGeral::EmEdicao(cdsAtalho)) cdsAtalho->SetValue(QStringLiteral("DICA"), nome.left(50));
        }
    }
}

// Setting Key to 0 refuses it. Only the printable range from space to tilde is filtered: A (0x41)
// is refused and 5 (0x35) passes, while arrows, Enter and Tab have codes far above that range and
// pass too.
void TfrmAtalho::dbedtCodGeradorKeyDown(int& Key)
{
    if (Key == Qt::Key_F2) spbtnPesqGerador->click();
    else if (Key != Qt::Key_Backspace && Key != Qt::Key_Delete && Key >= Qt::Key_Space && Key <= Qt::Key_AsciiTilde
             && !(Key >= Qt::Key_0 && Key <= Qt::Key_9))
        Key = 0;   // the code takes digits only
}

void TfrmAtalho::spbtnPesqGeradorClick()
{
    dbedtCodGerador->setFocus(Qt::OtherFocusReason);
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(QStringLiteral("COD"), QStringLiteral("Código"), QStringLiteral("C"), 50);
    p->AdicionaColuna(QStringLiteral("Nome"), QStringLiteral("Nome do Relatório"), QStringLiteral("E"), 230);
    p->AdicionaColuna(QStringLiteral("NomeCateg"), QStringLiteral("Nome da Categoria"), QStringLiteral("E"), 100);
    p->Pesquisa(QStringLiteral("Relatórios"), QStringLiteral("COD"), QStringLiteral("Nome"),
                QStringLiteral("Select g.cod, g.nome, c.nome as NomeCateg, cast(g.obs as varchar(50)) as obs ")
                    + QStringLiteral(" from gerador g inner join categoria c on c.cod = g.categoria_cod "),
                false);
    TFuncaoConfig::PreencheCampoPesquisa(cdsAtalho, dbedtCodGerador, nullptr);
    // Called directly so that the name and the combos follow the chosen code at once, without
    // waiting for the edit to lose focus.
    dbedtCodGeradorExit();
}

// On entering an empty short name, proposes the first 30 characters of the hint: a hint of 42
// characters loses its last 12. It does nothing when the hint is empty too.
void TfrmAtalho::dbedtAbrevEnter()
{
    if (!cdsAtalho->Active() || SomenteLeitura) return;
    const QString dica = cdsAtalho->FieldByName(QStringLiteral("DICA"))->AsString();
    if (!cdsAtalho->FieldByName(QStringLiteral("ABREV"))->AsString().isEmpty() || dica.isEmpty()) return;
    garanteEdicao();
    if (TFuncaoGeral::EmEdicao(cdsAtalho)) cdsAtalho->SetValue(QStringLiteral("ABREV"), dica.left(30));
}

// ---------------------------------------------------------------- picture

void TfrmAtalho::btnBrasaoIncluiClick()
{
    if (SomenteLeitura) return;
    const QString arquivo = Dialogs::openFileName(
        QStringLiteral("Ícone"), QDir(TdmConexao::PastaPrograma()).filePath(QStringLiteral("Icones")),
        QStringLiteral("Arquivos JPG(*.jpg) (*.jpg);;Arquivos de bitmap(*.bmp) (*.bmp);;Arquivos Gif(*.gif) (*.gif);;"
                       "Arquivos JPEG(*.jpeg) (*.jpeg);;Arquivos PNG(*.png) (*.png)"));
    if (arquivo.isEmpty()) return;
    garanteEdicao();
    // The format follows from the extension in upper case, so "foto.Jpeg" gives ".JPEG" and is
    // read as JPG.
    const QString ext = QLatin1Char('.') + QFileInfo(arquivo).suffix().toUpper();
    const char* formato = ext == QLatin1String(".GIF") ? "GIF"
        : (ext == QLatin1String(".JPEG") || ext == QLatin1String(".JPG")) ? "JPG"
        : ext == QLatin1String(".BMP")                                    ? "BMP"
        : ext == QLatin1String(".PNG")                                    ? "PNG"
                                                                          : nullptr;
    QImage imagem;
    if (!formato || !imagem.load(arquivo, formato)) return;   // another type is not loaded
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Whatever was read is stored as BMP, so new icons share one format in ICONE. mostraIcone
    // needs no format name, as loadFromData finds it from the bytes.
    imagem.save(&buffer, "BMP");
    if (TFuncaoGeral::EmEdicao(cdsAtalho)) cdsAtalho->SetValue(QStringLiteral("ICONE"), bytes);
    mostraIcone();
}

void TfrmAtalho::btnBrasaoExcluiClick()
{
    if (SomenteLeitura || !cdsAtalho->Active()) return;
    garanteEdicao();
    if (TFuncaoGeral::EmEdicao(cdsAtalho)) cdsAtalho->FieldByName(QStringLiteral("ICONE"))->Clear();
    mostraIcone();
}

// Affects the preview only and is not stored. Scaled contents fill the whole 64 x 64 label,
// without keeping the picture's proportions.
void TfrmAtalho::chkStretchClick() { imgIcone->setScaledContents(chkStretch->isChecked()); }

// ---------------------------------------------------------------- saving

bool TfrmAtalho::SalvaPendencias(bool Pergunta)
{
    // 1.
    if (TFuncaoGeral::AbreSQL1(QStringLiteral("select count(*) as quant from atalho")) > 0
        && dmGeral->SDS1->FieldByName(QStringLiteral("QUANT"))->AsInteger() > LimiteAtalhos) {
        TFuncaoGeral::Mensagem(QStringLiteral("O limite de atalhos cadastrados foi atingido, por favor, delete algum atalho para continuar"));
        return true;
    }
    // 2. A new shortcut typed or chosen without its short name is not
    // dropped: it is told below.
    const bool novoDigitado = cdsAtalho->State() == TDataSetState::dsInsert
        && (cboxPrinc->currentIndex() >= 0 || !RegistroBase::NovoIntocado(this, cdsAtalho, m_atalhoNovo));
    if (!novoDigitado
        && TFuncaoConfig::SemAlteracaoPendente(cdsAtalho, QStringLiteral("ABREV"), metaObject()->className(), SomenteLeitura))
        return true;
    // 3.
    if (Pergunta && Dialogs::message(TMsgIcon::Warning, kMorvexa, QStringLiteral("Deseja salvar o registro?"), mbYes | mbNo)
            != mbYes) {
        // Cancel drops the record being typed and CancelUpdates the changes already posted but not
        // applied. The result is true, so after a No the caller goes on, for example to close the
        // window.
        cdsAtalho->Cancel();
        cdsAtalho->CancelUpdates();
        return true;
    }
    if (!TFuncaoGeral::EmEdicao(cdsAtalho) && cdsAtalho->ChangeCount() == 0) return true;
    // 4.
    if (cdsAtalho->FieldByName(QStringLiteral("ABREV"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nome Abrevidado está Vazio!"), dbedtAbrev);
        return false;
    }
    if (cdsAtalho->FieldByName(QStringLiteral("NIVEL"))->AsString().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(QStringLiteral("Nível / Ordem deve ser informado!"), rbNivel[0]);
        return false;
    }
    // A generator code takes the place of the menu item. Without one, a choice down to the second
    // level is enough; the third and fourth are optional.
    const bool semGerador = cdsAtalho->FieldByName(QStringLiteral("GERADOR_COD"))->IsNull();
    if (semGerador && cboxSec->currentIndex() < 0) {
        TFuncaoGeral::Mensagem(QStringLiteral("Selecionar Item do Menu!"), cboxSec);
        return false;
    }
    try {
        // 5.
        QAction* item = m_itens4.value(cboxQuart->currentIndex());
        // The deepest choice wins, as an index of -1 gives a null action and falls back one level.
        // With indexes 2, 0 and -1 in the lower three combos, the item is m_itens3[0]. If none is
        // chosen, FORM is stored empty.
        if (!item) item = m_itens3.value(cboxTerc->currentIndex());
        if (!item) item = m_itens2.value(cboxSec->currentIndex());
        // Skipped when the record was posted earlier but not applied; its pending changes still go
        // through the step below.
        if (TFuncaoGeral::EmEdicao(cdsAtalho)) {
            cdsAtalho->SetValue(QStringLiteral("FORM"), item ? item->objectName() : QString());
            cdsAtalho->Post();
        }
        // 6. Audit and apply together; a code taken by another workstation
        // meanwhile gives the shortcut the next one.
        const auto aplica = [this] {
            return LogarDataSet(cdsAtalho, QStringLiteral("Atalho"), QStringLiteral("|COD"), QString());
        };
        const auto proxima = [this] {
            // The new number is also kept in the member, so that if it is taken as well,
            // erroGravacao recognises the clash again.
            return m_codigoAutomatico = TFuncaoGeral::ProximoCodigoTabela(QStringLiteral("ATALHO"), QStringLiteral("COD"));
        };
        if (!AplicaComChaveLivre(cdsAtalho, QStringLiteral("COD"), m_conflitoCodigo, aplica, proxima)) return false;
        // 7.
        reconstroiBarra();
    } catch (const EAbort&) {
        throw;
    } catch (const std::exception&) {
        // 8.
        TFuncaoGeral::Mensagem(QStringLiteral("Atalho não pode ser gravado."));
        return false;
    }
    return true;
}

// A clash over the automatic code is not reported: it only raises the flag that was handed to
// AplicaComChaveLivre. Any other error goes to the common reconciliation handling.
void TfrmAtalho::erroGravacao(TClientDataSet& ds, const DbError& erro, TUpdateKind tipo, const TDeltaRecord& delta)
{
    if (CodigoAutomaticoOcupado(ds, erro, tipo, delta, QStringLiteral("COD"), m_codigoAutomatico)) {
        m_conflitoCodigo = true;
        return;
    }
    ErroReconciliacao(ds, erro, tipo, delta);
}

// Called after a save or a delete has been applied, so that the main window's shortcuts follow the
// table. Without a main window there is nothing to rebuild.
void TfrmAtalho::reconstroiBarra()
{
    if (F_Halvero) F_Halvero->MontaAtalhos();
}

// ---------------------------------------------------------------- buttons

void TfrmAtalho::btnGravarClick()
{
    if (SalvaPendencias(false) && !SomenteLeitura) NovoAtalho();
}

void TfrmAtalho::BtnCancelarClick()
{
    cdsAtalho->Cancel();
    cdsAtalho->CancelUpdates();
    NovoAtalho();
}

void TfrmAtalho::btnExcluirClick()
{
    if (SomenteLeitura || dbedtAbrev->text().trimmed().isEmpty() || cdsAtalho->RecordCount() == 0) return;
    if (Dialogs::message(TMsgIcon::Information, kMorvexa, QStringLiteral("Deseja realmente excluir o registro?"), mbYes | mbNo)
        == mbNo)
        return;
    if (cdsAtalho->State() == TDataSetState::dsInsert) {
        BtnCancelarClick();   // never stored: nothing to delete
        return;
    }
    // A half-made edit is undone first, so that the deletion starts from the stored record.
    if (cdsAtalho->State() == TDataSetState::dsEdit) cdsAtalho->Cancel();
    cdsAtalho->Delete();
    // A result other than 0 means the deletion was not applied, so it is taken back locally and
    // the record stays; the shortcuts are rebuilt only on success.
    if (cdsAtalho->ApplyUpdates(0) != 0) {
        cdsAtalho->CancelUpdates();
        return;
    }
    reconstroiBarra();
    BtnCancelarClick();
}

// The four buttons differ only in the letter they pass; btnPrior and btnNext go along in each
// call.
void TfrmAtalho::btnFirstClick() { RegistroBase::Navega(this, btnPrior, btnNext, cdsAtalho, QStringLiteral("F")); }
void TfrmAtalho::btnLastClick() { RegistroBase::Navega(this, btnPrior, btnNext, cdsAtalho, QStringLiteral("L")); }
void TfrmAtalho::btnNextClick() { RegistroBase::Navega(this, btnPrior, btnNext, cdsAtalho, QStringLiteral("N")); }
void TfrmAtalho::btnPriorClick() { RegistroBase::Navega(this, btnPrior, btnNext, cdsAtalho, QStringLiteral("P")); }

// Asks before saving. Yes closes if the save succeeds and No discards the changes and closes.
void TfrmAtalho::FormClose(QObject* Sender, TCloseAction& Action)
{
    // A save stopped by a check keeps the window, and what was typed, open.
    if (!SalvaPendencias(true)) {
        Action = caNone;
        return;
    }
    TfrmCustomBase::FormClose(Sender, Action);
}

void TfrmAtalho::btnFecharClick() { fechaJanela(); }
