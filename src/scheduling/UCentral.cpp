/*
 * Free helpers that the referral centre's windows call while they are built and while they run.
 * Field builders chain onto one another: EditCodigo and EditNome start from Edit, and LinhaGrade
 * lays the finished widgets out and names the small buttons. At run time a typed code goes through
 * NomeDoCodigo to become a name, and a search hands back a code as text, empty when nothing was
 * chosen. EntraCodigo and SaiCodigo form a pair: what the first records on entering the key edit
 * is what the second needs on leaving it. The namespace keeps no state of its own; the session day
 * and the connection come from dmGeral and dmConexao.
 */
#include "UCentral.h"

#include "Abort.h"
#include "DataSet.h"
#include "Db.h"
#include "Dialogs.h"
#include "ReportGenerator.h"
#include "UDMConexao.h"
#include "UDMGeral.h"
#include "UFuncaoConfig.h"
#include "UDateEdit.h"
#include "fCustomBase.h"
#include "UErroBanco.h"
#include "UFuncaoGeral.h"
#include "ULayout.h"
#include "UPesq_Generica.h"

#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QRegularExpressionValidator>
#include <QToolButton>

namespace Central {

#define S QStringLiteral

// dmGeral is tested before its date, so the clock's day also serves while the data module does not
// exist.
QDate Hoje() { return dmGeral && dmGeral->DataSessao.isValid() ? dmGeral->DataSessao : QDate::currentDate(); }

bool Vazio(const QVariant& v) { return !v.isValid() || v.isNull() || v.toString().trimmed().isEmpty(); }

void SoDigitos(QLineEdit* edit, int maxDigitos)
{
    // For 12 the pattern becomes \d{0,12}. The lower bound of 0 lets the user clear the field, and
    // the edit owns the validator, which goes away with it.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(S("\\d{0,%1}").arg(maxDigitos)), edit));
}

void SoDecimal(QLineEdit* edit)
{
    // Takes up to 16 digits, then optionally a comma or a point with up to two more: "1234,5" and
    // "12," pass, "1,234" does not. Code that reads the text has to cope with both separators and
    // with an empty field.
    edit->setValidator(new QRegularExpressionValidator(QRegularExpression(S("\\d{0,16}([,.]\\d{0,2})?")), edit));
}

QLineEdit* Edit(QWidget* pai, const char* nome, int largura)
{
    auto* e = componente<QLineEdit>(pai, nome);
    if (largura) e->setMaximumWidth(largura);
    return e;
}

QLineEdit* EditCodigo(QWidget* pai, const char* nome, QObject* filtro, int largura)
{
    auto* e = Edit(pai, nome, largura);
    // Twelve digits fit a qint64 with room to spare, so the toLongLong conversions made on such
    // codes cannot overflow.
    SoDigitos(e, 12);
    e->installEventFilter(filtro);
    return e;
}

QLineEdit* EditNome(QWidget* pai, const char* nome, int largura)
{
    auto* e = Edit(pai, nome, largura);
    e->setReadOnly(true);
    // NoFocus also shuts out the mouse click, so the name cannot take the focus from the code edit
    // beside it.
    e->setFocusPolicy(Qt::NoFocus);
    return e;
}

TDBDateEdit* EditData(QWidget* pai, const char* nome, TClientDataSet* dataSet, const QString& campo)
{
    auto* e = componente<TDBDateEdit>(pai, nome);
    e->setMaximumWidth(110);
    e->SetDataSource(dataSet);
    e->SetDataField(campo);
    return e;
}

QToolButton* BotaoRapido(QWidget* pai, const char* nome, const QString& texto, const QString& dica)
{
    auto* b = botao<QToolButton>(pai, nome, texto);
    b->setFocusPolicy(Qt::NoFocus);
    if (!dica.isEmpty()) b->setToolTip(dica);
    return b;
}

void PreencheClassifRisco(QComboBox* combo)
{
    // The blank entry carries an invalid QVariant, which Vazio reads as no value.
    combo->addItem(QString(), QVariant());
    // The item's data is the plain code and its text the accented caption, so what is stored does
    // not depend on the wording shown. The first entry spells out std::pair because the list's
    // element type is deduced from it.
    for (const auto& [codigo, texto] : {std::pair{"ELETIVO", "Eletivo"}, {"URGENCIA", "Urgência"}, {"EMERGENCIA", "Emergência"},
                                        {"ONCOLOGIA", "Oncologia"}})
        combo->addItem(QString::fromUtf8(texto), QLatin1String(codigo));
}

QString Falado(const QString& legenda)
{
    QString t = legenda;
    t.remove(QLatin1Char('&'));
    // Blanks are trimmed before the colons are cut, otherwise a caption such as "Data: " would end
    // in a blank and keep its colon. The last trim takes the blank left by "Data :".
    t = t.simplified();
    while (t.endsWith(QLatin1Char(':'))) t.chop(1);
    return t.trimmed();
}

QString NomeDaLista(const QString& legenda) { return Falado(legenda) + QStringLiteral(" (códigos)"); }

void NomeiaBotoes(const QString& legenda, std::initializer_list<QWidget*> ws)
{
    // "Tipo Cons." -> "tipo cons."; "CID" stays.
    QStringList palavras = Falado(legenda).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // A word stays as it is when it has at least two characters, holds a letter and has no lower
    // case. A single capital is lowered: "Tipo A" becomes "tipo a".
    for (QString& p : palavras)
        if (!(p.size() > 1 && p == p.toUpper() && p != p.toLower())) p = p.toLower();
    const QString objeto = palavras.join(QLatin1Char(' '));
    for (QWidget* w : ws) {
        auto* b = qobject_cast<QToolButton*>(w);
        // Other kinds of widget are passed over, and a name given earlier is kept, so a window can
        // name a button itself before its row is laid out.
        if (!b || !b->accessibleName().isEmpty()) continue;
        const QString t = b->text().trimmed();
        if (t == QLatin1String("...")) b->setAccessibleName(QStringLiteral("Pesquisar ") + objeto);
        else if (t == QLatin1String("+")) b->setAccessibleName(QStringLiteral("Incluir ") + objeto);
        else if (t.compare(QLatin1String("X"), Qt::CaseInsensitive) == 0) b->setAccessibleName(QStringLiteral("Limpar ") + objeto);
    }
}

void LinhaGrade(QGridLayout* grade, int linha, QWidget* pai, const QString& texto, std::initializer_list<QWidget*> ws)
{
    NomeiaBotoes(texto, ws);
    // The first widget gives the caption its partner, so ws must hold at least one widget; an
    // empty list would be read past its end.
    grade->addWidget(rotulo(texto, *ws.begin(), pai), linha, 0);
    auto* h = new QHBoxLayout;
    for (QWidget* w : ws) h->addWidget(w);
    grade->addLayout(h, linha, 1);
}

void OrdemTab(std::initializer_list<QWidget*> ordem)
{
    // Links neighbours: A, B, C gives A to B, then B to C. The two end tests let an empty list or
    // a single widget pass without a link.
    for (auto it = ordem.begin(); it != ordem.end() && it + 1 != ordem.end(); ++it) QWidget::setTabOrder(*it, *(it + 1));
}

void LigaNavegacao(QPushButton* primeiro, QPushButton* anterior, QPushButton* proximo, QPushButton* ultimo,
                   const std::function<void(const QString&)>& navega)
{
    const std::pair<QPushButton*, const char*> botoes[] = {{primeiro, "F"}, {anterior, "P"}, {proximo, "N"}, {ultimo, "L"}};
    // The lambda keeps its own copies of navega and the letter, since it runs long after this call
    // has returned. Having the button as context ends the connection with it.
    for (const auto& [botao, letra] : botoes)
        QObject::connect(botao, &QPushButton::clicked, botao, [navega, l = QString::fromLatin1(letra)] { navega(l); });
}

bool TeclaDoCodigo(QObject* watched, int tecla, std::initializer_list<TBotoesDoCodigo> botoes)
{
    if (tecla != Qt::Key_F2 && tecla != Qt::Key_F3) return false;
    for (const auto& [edit, par] : botoes) {
        if (watched != edit) continue;
        // A listed edit without a button for the key still reports the key as handled: F3 on an
        // edit paired with {search, nullptr} clicks nothing and returns true, so the caller stops
        // it there.
        if (QToolButton* b = tecla == Qt::Key_F2 ? par.first : par.second) b->click();
        return true;
    }
    return false;
}

QString NomeDoCodigo(const QString& sql, const QString& codigo)
{
    bool ok = false;
    // A blank text fails the conversion and gives an empty name without a query. The sql must have
    // one placeholder, for this number.
    const qint64 n = codigo.trimmed().toLongLong(&ok);
    if (!ok || !dmConexao) return QString();
    try {
        return dmConexao->SQLConexao.selectValue(sql, {n}).toString();
    } catch (const DbError&) {
        // A failed query reads like an unknown code: the name comes out empty and no message is
        // shown. Callers that take an empty name as invalid therefore refuse the code in both
        // cases.
        return QString();
    }
}

QString NomePaciente(const QString& codigo)
{
    return NomeDoCodigo(S("select NOME_PACIENTES from PACIENTES where CODI_PACIENTES = ?"), codigo);
}

QString NomeProfissional(const QString& codigo) { return NomeDoCodigo(S("select NOME from FUNCIONARIOS where COD = ?"), codigo); }

QString NomeConvenio(const QString& codigo) { return NomeDoCodigo(S("select NOME from CENTRALCONVENIOS where COD = ?"), codigo); }

QString NomeTipo(const QString& codigo) { return NomeDoCodigo(S("select NOME from CENTRALTIPO where COD = ?"), codigo); }

QString NomeLocal(const QString& codigo) { return NomeDoCodigo(S("select NOME from CENTRALLOCAL where COD = ?"), codigo); }

TClientDataSet* Solicitacoes(QObject* dono, const QString& nome)
{
    auto* ds = new TClientDataSet(dono, nome);
    // The comparison is strict, so requests dated on the parameter's own day are left out. The
    // order by COD makes Last() land on the highest code, which windows rely on when they open.
    ds->CommandText = S(
        "select COD, PAC, TIPO, CONVENIO, DATA, DATAENC, MEDICOSOL, NOMESOL, ORDEM, STATUS, DATAMARCACAO, DATACONSULTA, "
        "HORACONSULTA, LOCAL, NUMAGEND, MEDICOAT, SALA, SEQUENCIA, OBSV, COMPARECIMENTO, OBSVCOMPARECIMENTO, CLASSIF_RISCO, "
        "DTALT, ESPERA, USUARIO_COD from CENTRALAGENDA where DATA > ? order by COD");
    ds->UpdateTableName = S("CENTRALAGENDA");
    // Runs before a record is written: the key flag is cleared on the fields and set again on COD
    // alone, so the row is found by its code even when other columns have changed.
    ds->BeforeUpdateRecord = [](TClientDataSet& d, DbTransaction&, const TDeltaRecord&, bool&) {
        for (const auto& f : d.Fields()) f->InKey = false;
        d.FieldByName(S("COD"))->InKey = true;
        for (const char* c : {"DTALT", "ESPERA", "USUARIO_COD"}) d.FieldByName(QLatin1String(c))->InUpdate = false;
    };
    return ds;
}

bool Salva(TfrmCustomBase* janela, bool pergunta)
{
    try {
        return janela->SalvaPendencias(pergunta);
    } catch (const EAbort&) {
        // Only an abort is turned into false; other exceptions travel on to the caller.
        return false;
    }
}

void EntraCodigo(TClientDataSet* dataSet, TDataSetState& estado, QString& codigo)
{
    // With the dataset closed, estado and codigo keep what they held before.
    if (!dataSet->Active()) return;
    estado = dataSet->State();
    codigo = dataSet->FieldByName(S("COD"))->AsString();
}

bool SaiCodigo(TfrmCustomBase* janela, TClientDataSet* dataSet, TDataSetState estado, const QString& entrada, QString& codigo)
{
    try {
        // emAcao has to live until SaidaCodigo returns, and it is released on an abort as well. In
        // that case codigo is not assigned.
        const TFuncaoConfig::TJanelaEmAcao emAcao(janela);
        codigo = TFuncaoConfig::SaidaCodigo(dataSet, estado, S("COD"), entrada);
    } catch (const EAbort&) {
        return false;
    }
    return true;
}

QString PesquisaProfissional()
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(S("Cod"), S("Código"), S("C"), 60);
    p->AdicionaColuna(S("CNS"), S("CNS"), S("E"), 80);
    p->AdicionaColuna(S("Nome"), S("Nome do Servidor"), S("E"), 230);
    return p->Pesquisa(S("Profissional"), S("Cod"), S("Nome"), S("select distinct Cod, Nome, CNS from FUNCIONARIOS order by nome"),
                       false);
}

QString PesquisaConvenio(int larguraNome)
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(S("Cod"), S("Código"), S("C"), 60);
    p->AdicionaColuna(S("Nome"), S("Nome do Convênio"), S("E"), larguraNome);
    return p->Pesquisa(S("Convênio"), S("Cod"), S("Nome"), S("Select Cod, Nome from centralconvenios order by nome"), false);
}

QString PesquisaLocal(int larguraNome)
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(S("Cod"), S("Código"), S("C"), 60);
    p->AdicionaColuna(S("Nome"), S("Nome do Local"), S("E"), larguraNome);
    return p->Pesquisa(S("Pesquisa de Local"), S("Cod"), S("Nome"), S("select cod, Nome from centrallocal order by nome"), false);
}

QString PesquisaTipoDoConvenio(const QVariant& convenio, const QString& titulo, const QString& tituloNome)
{
    TfrmPesq_Generica* p = PesqGenerica();
    p->AdicionaColuna(S("Cod"), S("Código"), S("C"), 60);
    p->AdicionaColuna(S("Nome"), tituloNome, S("E"), 280);
    // Fills the query's one placeholder. A blank agreement converts to 0, so callers check for one
    // first. The inner join limits the list to types linked to that agreement.
    p->Parametros = {convenio.toLongLong()};
    return p->Pesquisa(titulo, S("Cod"), S("Nome"),
                       S("select t.COD as Cod, t.NOME as Nome from CENTRALTIPO t inner join CENTRALTIPOXCONVENIOS tc "
                         "on tc.CODTIPO = t.COD where tc.CODCONVENIOS = ? order by t.NOME"),
                       false);
}

QMenu* MenuComprovante(QPushButton* botao, const std::function<void()>& monta)
{
    auto* menu = new QMenu(botao);
    menu->setObjectName(S("popupComprov"));
    botao->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(botao, &QWidget::customContextMenuRequested, botao, [botao, menu, monta](const QPoint& pos) {
        // The menu is refilled before popup, so it opens with the current models. The position
        // arrives in the button's coordinates and has to be mapped to the screen.
        monta();
        menu->popup(botao->mapToGlobal(pos));
    });
    return menu;
}

void MontaMenuComprovante(const QWidget* janela, QMenu* menu, QPushButton* botao)
{
    ReportGenerator()->MontaMenuModelos(S("Comprovante"), janela->objectName(), 4, menu, botao);
}

void ImprimeComprovante(const QWidget* janela, const QWidget* botao, const QVariant& codigo)
{
    // Window and button are passed by object name, so renaming either widget changes what the
    // generator is asked for.
    ReportGenerator()->Imprimir(janela->objectName(), botao->objectName(), QString(), {S("CODIGO")}, {codigo});
}

bool RepeteEmConflito(const QString& titulo, const std::function<void()>& grava)
{
    // grava is called again from its start after a conflict, so it must be able to run more than
    // once: whatever a failed attempt did has to be undone by then. There is no limit on attempts;
    // the user's answer ends the loop, and a refusal returns false without a further message.
    while (true) {
        try {
            grava();
            return true;
        } catch (const DbError& e) {
            if (!(e.isDeadlock() || e.isLockTimeout() || e.isUpdateConflict())) {
                TFuncaoGeral::Mensagem(ErroBanco::Mensagem(e, titulo));
                return false;
            }
            const QString pergunta = S("Há outro usuario acessando este registro, deseja tentar novamente?");
            if (Dialogs::message(TMsgIcon::Question, titulo, pergunta, mbYes | mbNo) != mbYes)
                return false;
        }
    }
}

int ProximaOrdem(DbConnection& conexao, const QVariant& tipo)
{
    const QVariant maior = conexao.selectValue(S("select max(ORDEM) from CENTRALAGENDA where TIPO = ?"), {tipo});
    // max over no rows yields a NULL, not a missing row, hence the 1. With a largest ORDEM of 7
    // the result is 8, and gaps below it are not filled.
    return maior.isNull() || !maior.isValid() ? 1 : maior.toInt() + 1;
}

} // namespace Central
