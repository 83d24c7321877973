/*
 * Edits patient groups one at a time, in plain controls filled from the rows of cdsGrupo and
 * written back with SQL of its own. m_cod tells the mode: 0 is a group not stored yet, any other
 * value is the code of the group on screen. Moving to another group, searching, typing another
 * code and closing first go through SalvaPendencias, which saves or drops the changes and answers
 * whether the caller may go on. After a save the list is reopened and the group is shown again
 * from it. In read-only mode nothing counts as pending, and the save and delete handlers return at
 * once.
 */
#include "UPac_Grupo.h"

#include "Abort.h"
#include "ClassRegistry.h"
#include "Db.h"
#include "Dialogs.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UFuncaoGeral.h"
#include "UFuncaoLocal.h"
#include "ULayout.h"
#include "UPesq_Generica.h"
#include "UPesquisa_Montagem.h"

#include <QCheckBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

REGISTRA_CLASSE(TfrmPac_Grupo);

namespace {

QString S(const char* t) { return QString::fromUtf8(t); }

// The left joins keep a group in the list even when its city, district or street is missing, with
// an empty name. Groups whose USUARIO_COD is not found in USUARIOS are left out. The order by code
// is the order in which the navigation buttons move.
const QString kLista = S(
    "select g.COD, g.NOME, g.CIDADE_COD, g.BAIRRO_COD, g.RUA_COD, g.NUMERO, g.CEP, g.OBSV, g.USUARIO_COD, g.ATIVO, "
    " c.NOME_CIDADES, b.NOME_BAIRROS, r.NOME_RUAS from PAC_GRUPO g "
    " left join CIDADES c on c.CODI_CIDADES = g.CIDADE_COD "
    " left join BAIRROS b on b.CODI_BAIRROS = g.BAIRRO_COD "
    " left join RUAS r on r.CODI_RUAS = g.RUA_COD "
    " where g.USUARIO_COD in (select CODIGO from USUARIOS) order by g.COD");

// Text that is no whole number becomes a null to be bound, never a zero: " 12 " gives 12, while ""
// and "1a" give null. Callers test isNull() to tell that there is no code.
QVariant codigoOuNulo(const QString& t)
{
    bool ok = false;
    const qint64 v = t.trimmed().toLongLong(&ok);
    return ok ? QVariant(v) : QVariant();
}

QVariant textoOuNulo(const QString& t) { return t.trimmed().isEmpty() ? QVariant() : QVariant(t.trimmed()); }

} // namespace

TfrmPac_Grupo::TfrmPac_Grupo(QWidget* parent) : TfrmCustomBase(parent)
{
    setObjectName(S("frmPac_Grupo"));
    setWindowTitle(S("Grupo de Pacientes"));
    cdsGrupo = new TClientDataSet(this, S("cdsGrupo"));
    cdsGrupo->CommandText = kLista;
    cdsGrupo->Tag = 1;   // the save writes the group itself
    // A width of 0 sets no maximum; the row builder below relies on that to tell which widgets may
    // stretch. The read-only edits take no focus, so Tab passes over the looked-up names.
    const auto edit = [this](QLineEdit*& e, const char* nome, int largura, bool leitura = false) {
        e = componente<QLineEdit>(this, nome);
        if (largura > 0) e->setMaximumWidth(largura);
        e->setReadOnly(leitura);
        if (leitura) e->setFocusPolicy(Qt::NoFocus);
    };
    const auto pesq = [this](QToolButton*& b, const char* nome, const char* texto) {
        b = botao<QToolButton>(this, nome, S(texto));
        // Without focus of its own, a click on the button does not take the focus from a code
        // field, which would run that field's exit handler first.
        b->setFocusPolicy(Qt::NoFocus);
    };
    edit(dbedtCodigo, "dbedtCodigo", 90);
    pesq(spbtnPesqPac, "spbtnPesqPac", "...");
    edit(dbedtNome, "dbedtNome", 0);
    dbedtNome->setMaxLength(100);
    edit(dbedtCodCidade, "dbedtCodCidade", 90);
    pesq(spbtnPesqCidade, "spbtnPesqCidade", "...");
    pesq(spbtnCriaCidade, "spbtnCriaCidade", "+");
    edit(edtNomeCidade, "edtNomeCidade", 0, true);
    edit(dbedtCodBairro, "dbedtCodBairro", 90);
    pesq(spbtnPesqBairro, "spbtnPesqBairro", "...");
    pesq(spbtnCriaBairro, "spbtnCriaBairro", "+");
    edit(edtNomeBairro, "edtNomeBairro", 0, true);
    edit(dbedtCodRua, "dbedtCodRua", 90);
    pesq(spbtnPesqRua, "spbtnPesqRua", "...");
    pesq(spbtnCriaRua, "spbtnCriaRua", "+");
    edit(edtNomeRua, "edtNomeRua", 0, true);
    edit(dbedtNumero, "dbedtNumero", 90);
    dbedtNumero->setMaxLength(10);
    edit(dbedtCEP, "dbedtCEP", 90);
    dbedtCEP->setMaxLength(8);
    dbchkAtivo = botao<QCheckBox>(this, "dbchkAtivo", S("Grupo Ativo"));
    dbmemObsv = componente<QPlainTextEdit>(this, "dbmemObsv");
    dbmemObsv->setTabChangesFocus(true);
    botoesNavegacao(this, btnFirst, btnPrior, btnNext, btnLast);
    btnGravar = botao<QPushButton>(this, "btnGravar", S("Gravar (F4)"));
    btnGravar->setToolTip(S("Gravar o Cadastro de Paciente"));
    btnExcluir = botao<QPushButton>(this, "btnExcluir", S("Excluir"));
    btnExcluir->setToolTip(S("Excluir o Cadastro do Paciente"));
    btnCancelar = botao<QPushButton>(this, "btnCancelar", S("Cancelar"));
    btnFechar = botao<QPushButton>(this, "btnFechar", S("Fechar"));

    auto* g = new QGridLayout;
    int l = 0;
    const auto linha = [&](const QString& texto, std::initializer_list<QWidget*> ws) {
        g->addWidget(rotulo(texto, *ws.begin(), this), l, 0);
        auto* h = new QHBoxLayout;
        // A widget with no maximum set reports a width far above 5000 and gets stretch 1. One
        // limited to 90, such as dbedtNumero, gets 0 and keeps its size.
        for (QWidget* w : ws) h->addWidget(w, w->maximumWidth() > 5000 ? 1 : 0);
        g->addLayout(h, l++, 1);
    };
    linha(S("Código.:"), {dbedtCodigo, spbtnPesqPac, btnFirst, btnPrior, btnNext, btnLast});
    linha(S("Nome.:"), {dbedtNome});
    linha(S("Cidade.:"), {dbedtCodCidade, spbtnPesqCidade, spbtnCriaCidade, edtNomeCidade});
    linha(S("Bairro.:"), {dbedtCodBairro, spbtnPesqBairro, spbtnCriaBairro, edtNomeBairro});
    linha(S("Logradouro.:"), {dbedtCodRua, spbtnPesqRua, spbtnCriaRua, edtNomeRua});
    linha(S("Número.:"), {dbedtNumero});
    linha(S("CEP.:"), {dbedtCEP});
    g->addWidget(dbchkAtivo, l++, 1);
    auto* caixa = new QGroupBox(S(" Observações "), this);
    (new QVBoxLayout(caixa))->addWidget(dbmemObsv);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(g);
    principal->addWidget(caixa, 1);
    auto* rodape = new QHBoxLayout;
    for (QPushButton* b : {btnGravar, btnExcluir, btnCancelar}) rodape->addWidget(b);
    rodape->addStretch();
    rodape->addWidget(btnFechar);
    principal->addLayout(rodape);

    for (QLineEdit* e : {dbedtCodigo, dbedtCodCidade, dbedtCodBairro, dbedtCodRua}) e->installEventFilter(this);
    connect(spbtnPesqPac, &QToolButton::clicked, this, &TfrmPac_Grupo::spbtnPesqPacClick);
    connect(spbtnPesqCidade, &QToolButton::clicked, this, &TfrmPac_Grupo::spbtnPesqCidadeClick);
    connect(spbtnCriaCidade, &QToolButton::clicked, this, &TfrmPac_Grupo::spbtnCriaCidadeClick);
    connect(spbtnPesqBairro, &QToolButton::clicked, this, &TfrmPac_Grupo::spbtnPesqBairroClick);
    connect(spbtnCriaBairro, &QToolButton::clicked, this, &TfrmPac_Grupo::spbtnCriaBairroClick);
    connect(spbtnPesqRua, &QToolButton::clicked, this, &TfrmPac_Grupo::spbtnPesqRuaClick);
    connect(spbtnCriaRua, &QToolButton::clicked, this, &TfrmPac_Grupo::spbtnCriaRuaClick);
    connect(btnGravar, &QPushButton::clicked, this, &TfrmPac_Grupo::btnGravarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TfrmPac_Grupo::btnExcluirClick);
    connect(btnCancelar, &QPushButton::clicked, this, &TfrmPac_Grupo::btnCancelarClick);
    connect(btnFirst, &QPushButton::clicked, this, &TfrmPac_Grupo::btnFirstClick);
    connect(btnPrior, &QPushButton::clicked, this, &TfrmPac_Grupo::btnPriorClick);
    connect(btnNext, &QPushButton::clicked, this, &TfrmPac_Grupo::btnNextClick);
    connect(btnLast, &QPushButton::clicked, this, &TfrmPac_Grupo::btnLastClick);
    connect(btnFechar, &QPushButton::clicked, this, &TfrmPac_Grupo::btnFecharClick);
}

// Handles keys and focus for the four code fields. A key that opens a search is consumed here; the
// rest goes on to the base form. Entering or leaving a field calls its Enter or Exit method from
// here, because no signal is connected for them.
bool TfrmPac_Grupo::eventFilter(QObject* watched, QEvent* event)
{
    auto* e = qobject_cast<QLineEdit*>(watched);
    if (e && event->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(event);
        int tecla = k->key();
        if (e == dbedtCodigo && tecla == Qt::Key_F2) {
            spbtnPesqPacClick();
            return true;
        }
        const char* form = e == dbedtCodCidade ? "frmMunicipio" : e == dbedtCodBairro ? "frmBairro" : e == dbedtCodRua ? "frmLogradouro" : nullptr;
        // In the address codes F2 and F3 both go to TeclaPesquisa, with the window name and the
        // search button of the field that has the focus.
        if (form && (tecla == Qt::Key_F2 || tecla == Qt::Key_F3)) {
            QToolButton* b = e == dbedtCodCidade ? spbtnPesqCidade : e == dbedtCodBairro ? spbtnPesqBairro : spbtnPesqRua;
            TFuncaoLocal::TeclaPesquisa(S(form), b, tecla, false);
            return true;
        }
        // Only the code fields take digits alone; the base form also watches
        // the name and the other edits, which take any key.
        const bool codigo = e == dbedtCodigo || e == dbedtCodCidade || e == dbedtCodBairro || e == dbedtCodRua;
        const QString t = k->text();
        // A printable character that is no digit is swallowed: "a" is dropped, "7" passes. Control
        // characters such as Backspace are not printable and pass, and so does the paste shortcut,
        // so pasted text can still hold letters; codigoOuNulo turns such a code into null.
        if (codigo && !t.isEmpty() && t.at(0).isPrint() && !t.at(0).isDigit()) return true;
    } else if (e && event->type() == QEvent::FocusIn && e == dbedtCodigo) {
        dbedtCodigoEnter();
    } else if (e && event->type() == QEvent::FocusOut && !m_fechando) {
        // Qt does not support exceptions leaving an event handler, so an abort raised by an exit
        // method ends here.
        try {
            if (e == dbedtCodigo) dbedtCodigoExit();
            else if (e == dbedtCodCidade) dbedtCodCidadeExit();
            else if (e == dbedtCodBairro) dbedtCodBairroExit();
            else if (e == dbedtCodRua) dbedtCodRuaExit();
        } catch (const EAbort&) {
        }
    }
    return TfrmCustomBase::eventFilter(watched, event);
}

void TfrmPac_Grupo::FormShow(QObject* Sender)
{
    // The connection must be set before abreLista opens the data set.
    cdsGrupo->SetConnection(Conexao());
    TfrmCustomBase::FormShow(Sender);
    abreLista();
    SomenteLeitura = TFuncaoConfig::VerificaPermissao(metaObject()->className(),
                                                      dmGeral ? dmGeral->CodigoUsuario : QString(), S("1"));
    // A user without write permission starts on the last group, with the writing buttons disabled;
    // the others start on an empty new group.
    if (SomenteLeitura) {
        for (QPushButton* b : {btnGravar, btnCancelar, btnExcluir}) b->setEnabled(false);
        cdsGrupo->Last();
        mostraGrupo();
    } else {
        NovoGrupo();
    }
}

// Rereads the list from the database. With the default 0 no row is searched for; a positive code
// puts the data set back on that group.
void TfrmPac_Grupo::abreLista(qint64 posicionaEm)
{
    cdsGrupo->Close();
    cdsGrupo->Open();
    if (posicionaEm > 0) cdsGrupo->Locate(S("COD"), posicionaEm);
}

// The values stand in the order in which TValores declares its fields, and all of those are
// strings, so a swapped pair would compile and be saved in the wrong columns. Name and notes keep
// their outer blanks here; the save trims them.
TfrmPac_Grupo::TValores TfrmPac_Grupo::valoresTela() const
{
    return {dbedtNome->text(),          dbedtCodCidade->text().trimmed(), dbedtCodBairro->text().trimmed(),
            dbedtCodRua->text().trimmed(), dbedtNumero->text().trimmed(),  dbedtCEP->text().trimmed(),
            dbmemObsv->toPlainText(),   dbchkAtivo->isChecked() ? S("S") : S("N")};
}

// Copies the current row of cdsGrupo to the screen and makes it the group being edited. With no
// row to show it falls back to a new group.
void TfrmPac_Grupo::mostraGrupo()
{
    if (!cdsGrupo->Active() || cdsGrupo->IsEmpty()) return NovoGrupo();
    const auto v = [this](const char* c) { return cdsGrupo->FieldByName(QLatin1String(c))->AsString(); };
    m_cod = cdsGrupo->FieldByName(S("COD"))->AsLargeInt();
    dbedtCodigo->setText(QString::number(m_cod));
    dbedtNome->setText(v("NOME"));
    dbedtCodCidade->setText(v("CIDADE_COD").trimmed());
    edtNomeCidade->setText(v("NOME_CIDADES"));
    dbedtCodBairro->setText(v("BAIRRO_COD").trimmed());
    edtNomeBairro->setText(v("NOME_BAIRROS"));
    dbedtCodRua->setText(v("RUA_COD").trimmed());
    edtNomeRua->setText(v("NOME_RUAS"));
    dbedtNumero->setText(v("NUMERO").trimmed());
    dbedtCEP->setText(v("CEP").trimmed());
    dbmemObsv->setPlainText(v("OBSV"));
    // Any value but "N" ticks the box, an empty one included.
    dbchkAtivo->setChecked(v("ATIVO").trimmed() != QLatin1String("N"));
    // Taken last and from the controls, not from the row, so that trimming or the conversion of
    // line breaks on the way to the screen does not later look like a change by the user.
    m_gravado = valoresTela();
    m_codigoEntrada = dbedtCodigo->text();
}

// Clears the screen for a group not stored yet. The code shown is only a proposal, and 1 if the
// generator cannot be read; the code really stored is decided in SalvaPendencias.
void TfrmPac_Grupo::NovoGrupo()
{
    m_cod = 0;
    qint64 proposto = 1;
    try {
        proposto = TFuncaoGeral::ValorGenerator(S("PAC_GRUPO"), false);
    } catch (const std::exception&) {
    }
    dbedtCodigo->setText(QString::number(proposto));
    for (QLineEdit* e : {dbedtNome, dbedtCodBairro, edtNomeBairro, dbedtCodRua, edtNomeRua, dbedtNumero, dbedtCEP}) e->clear();
    dbmemObsv->clear();
    dbchkAtivo->setChecked(true);
    // The city starts as the one kept in PrefeituraCidade. The exit method then fills its name, or
    // clears it when there is none, which is why edtNomeCidade is not in the list of cleared
    // fields.
    dbedtCodCidade->setText(dmConexao ? dmConexao->PrefeituraCidade.trimmed() : QString());
    dbedtCodCidadeExit();
    m_gravado = TValores();
    m_codigoEntrada = dbedtCodigo->text();
}

// A new group counts as pending only once its name has text, so an address or note typed without a
// name is dropped with no question. A stored group is pending when any value differs from the
// snapshot in m_gravado.
bool TfrmPac_Grupo::pendente() const
{
    if (SomenteLeitura) return false;
    if (m_cod == 0) return !dbedtNome->text().isEmpty();
    return !(valoresTela() == m_gravado);
}

// Looks up the name for an address code. The statement needs one parameter, the code, and the name
// as its first column. The name is cleared first, so an empty code, an unknown code and a database
// error all leave it empty; SalvaPendencias uses that to refuse a group without a valid city.
void TfrmPac_Grupo::nomeEndereco(QLineEdit* codigo, QLineEdit* nome, const char* sql)
{
    nome->clear();
    const QVariant c = codigoOuNulo(codigo->text());
    if (c.isNull()) return;
    try {
        if (TFuncaoGeral::AbreSQL1(S(sql), {c}) > 0) nome->setText(dmGeral->SDS1->Fields().front()->AsString());
    } catch (const DbError&) {
    }
}

void TfrmPac_Grupo::dbedtCodCidadeExit()
{
    nomeEndereco(dbedtCodCidade, edtNomeCidade, "select NOME_CIDADES from CIDADES where CODI_CIDADES = ?");
}

void TfrmPac_Grupo::dbedtCodBairroExit()
{
    nomeEndereco(dbedtCodBairro, edtNomeBairro, "select NOME_BAIRROS from BAIRROS where CODI_BAIRROS = ?");
}

void TfrmPac_Grupo::dbedtCodRuaExit() { nomeEndereco(dbedtCodRua, edtNomeRua, "select NOME_RUAS from RUAS where CODI_RUAS = ?"); }

// The chosen key comes back in ChaveRetorno, and an empty one leaves the field as it was. Setting
// the text does not run the exit handling, so the name is looked up explicitly before the focus
// moves to the next field. The district and street searches below work the same way.
void TfrmPac_Grupo::spbtnPesqCidadeClick()
{
    TPesq_Monta::Pesquisa(S("frmMunicipio"), S("spbtnPesqCidade"), false, dbedtCodCidade, nullptr);
    const QString c = PesqGenerica()->ChaveRetorno;
    if (c.isEmpty()) return;
    dbedtCodCidade->setText(c);
    dbedtCodCidadeExit();
    FocaControle(dbedtCodBairro);
}

void TfrmPac_Grupo::spbtnPesqBairroClick()
{
    TPesq_Monta::Pesquisa(S("frmBairro"), S("spbtnPesqBairro"), false, dbedtCodBairro, nullptr);
    const QString c = PesqGenerica()->ChaveRetorno;
    if (c.isEmpty()) return;
    dbedtCodBairro->setText(c);
    dbedtCodBairroExit();
    FocaControle(dbedtCodRua);
}

void TfrmPac_Grupo::spbtnPesqRuaClick()
{
    TPesq_Monta::Pesquisa(S("frmLogradouro"), S("spbtnPesqRua"), false, dbedtCodRua, nullptr);
    const QString c = PesqGenerica()->ChaveRetorno;
    if (c.isEmpty()) return;
    dbedtCodRua->setText(c);
    dbedtCodRuaExit();
    FocaControle(dbedtNumero);
}

// The three "+" buttons pass no target field and read no returned key, so no address code of this
// form is changed by these handlers.
void TfrmPac_Grupo::spbtnCriaCidadeClick() { TPesq_Monta::Pesquisa(S("frmMunicipio"), S("spbtnCriaCidade"), false, nullptr, nullptr); }
void TfrmPac_Grupo::spbtnCriaBairroClick() { TPesq_Monta::Pesquisa(S("frmBairro"), S("spbtnCriaBairro"), false, nullptr, nullptr); }
void TfrmPac_Grupo::spbtnCriaRuaClick() { TPesq_Monta::Pesquisa(S("frmLogradouro"), S("spbtnCriaRua"), false, nullptr, nullptr); }

void TfrmPac_Grupo::dbedtCodigoEnter() { m_codigoEntrada = dbedtCodigo->text().trimmed(); }

// Typing another code means going to that group. With group 5 on screen and 8 typed, the box is
// first set back to 5, so that the question, the save and its messages concern group 5; only then
// is 8 searched. If the save is refused, the screen stays on 5. A code not in the list leads to a
// new group with its own proposed code.
void TfrmPac_Grupo::dbedtCodigoExit()
{
    const QString typed = dbedtCodigo->text().trimmed();
    // Leaving the field unchanged must do nothing, or every pass through it would ask about
    // pending changes.
    if (typed == m_codigoEntrada.trimmed()) return;
    dbedtCodigo->setText(m_codigoEntrada);
    if (!SalvaPendencias(true)) return;
    if (!codigoOuNulo(typed).isNull() && cdsGrupo->Locate(S("COD"), typed.toLongLong())) mostraGrupo();
    else NovoGrupo();
}

void TfrmPac_Grupo::spbtnPesqPacClick()
{
    // Pending changes are settled before the search opens, since a chosen group replaces what is
    // on screen.
    if (!SalvaPendencias(true)) return;
    TfrmPesq_Generica p;
    p.AdicionaColuna(S("Cod"), S("Código"), S("C"), 60);
    p.AdicionaColuna(S("Nome"), S("Nome do Grupo"), S("E"), 280);
    QString escolhido;
    try {
        escolhido = p.Pesquisa(S("Grupo"), S("Cod"), S("Nome"), S("select COD as Cod, NOME as Nome from PAC_GRUPO order by NOME"), false);
    } catch (const DbError&) {
    }
    if (escolhido.isEmpty()) return;
    // The search reads the whole of PAC_GRUPO, while cdsGrupo holds only groups whose user exists;
    // a group found by the first alone cannot be located, and a new group is shown.
    if (cdsGrupo->Locate(S("COD"), escolhido.toLongLong())) mostraGrupo();
    else NovoGrupo();
}

// Settles the changes on screen before the caller moves on. True means nothing is left pending:
// there was nothing to save, the user declined and the old values were restored, or the save went
// through. False means a field was refused or the database failed; the typed values stay and the
// caller must stop.
bool TfrmPac_Grupo::SalvaPendencias(bool Pergunta)
{
    if (!pendente()) {
        if (m_cod == 0) NovoGrupo();   // a new group without name is discarded
        return true;
    }
    if (Pergunta && Dialogs::message(TMsgIcon::Question, S("Aviso"), S("Deseja salvar o registro?"), mbYes | mbNo, mbNo) != mbYes) {
        if (m_cod > 0) mostraGrupo();
        else NovoGrupo();
        return true;
    }
    if (dbedtNome->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Nome do grupo não preenchido."), dbedtNome);
        return false;
    }
    // The save can be asked for while the cursor is still in the city field, so the name is looked
    // up again instead of relying on the one shown.
    dbedtCodCidadeExit();
    if (edtNomeCidade->text().trimmed().isEmpty()) {
        TFuncaoGeral::Mensagem(S("Código do Município não preenchido."), dbedtCodCidade);
        return false;
    }
    const TValores v = valoresTela();
    // This order matches both the column list of the insert and the set list of the update below.
    // The insert puts the code in front and the user at the end; the update puts the code at the
    // end.
    const QVariantList valores{v.nome.trimmed(), codigoOuNulo(v.cidade), codigoOuNulo(v.bairro), codigoOuNulo(v.rua),
                               textoOuNulo(v.numero), textoOuNulo(v.cep), textoOuNulo(v.obsv), v.ativo};
    const qint64 proposto = dbedtCodigo->text().trimmed().toLongLong();
    qint64 cod = m_cod;
    try {
        auto tr = Conexao()->startTransaction();
        // Every save advances the generator; a new group takes its value, so
        // that two workstations proposing the same code store distinct groups.
        const qint64 gerado = tr->nextGeneratorValue(S("GEN_PAC_GRUPO"));
        if (m_cod == 0) {
            cod = gerado;
            tr->execute(S("insert into PAC_GRUPO (COD, NOME, CIDADE_COD, BAIRRO_COD, RUA_COD, NUMERO, CEP, OBSV, ATIVO, USUARIO_COD) "
                          " values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                        QVariantList{cod} + valores + QVariantList{dmGeral->CodigoUsuario.toLongLong()});
        } else {
            tr->execute(S("update PAC_GRUPO set NOME = ?, CIDADE_COD = ?, BAIRRO_COD = ?, RUA_COD = ?, NUMERO = ?, CEP = ?, "
                          " OBSV = ?, ATIVO = ? where COD = ?"),
                        valores + QVariantList{cod});
        }
        tr->commit();
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(S("Não foi possível gravar o grupo: ") + e.message());
        return false;
    }
    // If the screen proposed 12 and the generator gave 13, the group is stored as 13 and the user
    // is told so.
    if (m_cod == 0 && cod != proposto)
        TFuncaoGeral::Mensagem(S("O código ") + QString::number(proposto)
                               + S(" foi usado por outra estação. O grupo foi gravado com o código ") + QString::number(cod) + S("."));
    // Reopening brings in the stored row with its joined names. mostraGrupo then sets m_cod and a
    // fresh snapshot, so the group no longer counts as pending.
    abreLista(cod);
    mostraGrupo();
    return true;
}

void TfrmPac_Grupo::btnGravarClick()
{
    if (SomenteLeitura) return;
    // Saves without asking, and on success clears the screen for the next group; after a refusal
    // the typed values stay.
    if (SalvaPendencias(false)) NovoGrupo();
}

// Drops whatever was typed without a question and rereads the list. The delete uses it too, to
// take the deleted group off the list and the screen.
void TfrmPac_Grupo::btnCancelarClick()
{
    abreLista();
    NovoGrupo();
}

void TfrmPac_Grupo::btnExcluirClick()
{
    // Only a stored group can be deleted; with m_cod at 0 there is no row to remove.
    if (SomenteLeitura || m_cod == 0 || dbedtNome->text().trimmed().isEmpty() || cdsGrupo->IsEmpty()) return;
    if (Dialogs::message(TMsgIcon::Information, TdmGeral::TituloSistema(), S("Deseja realmente excluir o registro?"), mbYes | mbNo,
                         mbNo)
        != mbYes)
        return;
    try {
        TFuncaoConfig::ExecutaIsolado(*Conexao(), S("delete from PAC_GRUPO where COD = ?"), {m_cod});
    } catch (const DbError& e) {
        TFuncaoGeral::Mensagem(S("Não foi possível excluir o grupo: ") + e.message());
        return;
    }
    btnCancelarClick();
}

// Common path of the four navigation buttons. Pending changes are settled before the move, because
// a save reopens the list and changes its position.
void TfrmPac_Grupo::avanca(const QString& letra)
{
    if (!SalvaPendencias(true)) return;
    if (!cdsGrupo->Active() || cdsGrupo->IsEmpty()) return;
    if (letra == QLatin1String("F")) cdsGrupo->First();
    else if (letra == QLatin1String("P")) m_cod == 0 ? cdsGrupo->Last() : cdsGrupo->Prior();
    else if (letra == QLatin1String("N")) cdsGrupo->Next();
    else cdsGrupo->Last();
    mostraGrupo();
}

void TfrmPac_Grupo::btnFirstClick() { avanca(S("F")); }
void TfrmPac_Grupo::btnPriorClick() { avanca(S("P")); }
void TfrmPac_Grupo::btnNextClick() { avanca(S("N")); }
void TfrmPac_Grupo::btnLastClick() { avanca(S("L")); }

void TfrmPac_Grupo::FormClose(QObject* Sender, TCloseAction& Action)
{
    Q_UNUSED(Sender);
    if (!SalvaPendencias(true)) {
        // Refusing the close keeps the form and the typed values on screen when the save did not
        // go through.
        Action = caNone;
        return;
    }
    if (FormStyle == fsMDIChild) Action = caFree;
}

void TfrmPac_Grupo::btnFecharClick()
{
    // While the form closes, the focus leaving a field must not run the exit methods, which query
    // the database and may replace the group on screen. SalvaPendencias still runs, from
    // FormClose.
    m_fechando = true;
    close();
    m_fechando = false;
}
